// Font configuration set up ahead: the same fontconfig calls Qt's font database makes first.
#include "platform/FontWarmup.h"

#include <fontconfig/fontconfig.h>

TFontWarmup::TFontWarmup()
    : m_thread([] {
          if (!FcInit())
              return;
          FcPattern* pattern = FcPatternCreate();
          FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, nullptr);
          if (pattern && objects)
              if (FcFontSet* fonts = FcFontList(nullptr, pattern, objects))
                  FcFontSetDestroy(fonts);
          if (objects)
              FcObjectSetDestroy(objects);
          if (pattern)
              FcPatternDestroy(pattern);
      })
{
}

TFontWarmup::~TFontWarmup()
{
    if (m_thread.joinable())
        m_thread.join();
}
