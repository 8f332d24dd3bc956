// The start's board pictures, decoded on a thread without Qt, against the plain load.
#include "view/Pictures.h"

#include <gtest/gtest.h>

TEST(BoardPictures, TheStartsLoaderGivesThePicturesOfThePlainLoad)
{
    TBoardPictureLoader loader;
    const TBoardPictures started = loader.finish().get();
    const TBoardPictures plain = loadBoardPictures();
    ASSERT_TRUE(plain.isValid());
    EXPECT_EQ(started.back.format(), QImage::Format_RGB32);
    EXPECT_EQ(started.back, plain.back);
    EXPECT_EQ(started.tiles, plain.tiles);
}
