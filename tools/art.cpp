// Anchor of the picture resources; the pictures themselves are compiled in by CMake.
namespace morbix_art { int anchor = 0; }
