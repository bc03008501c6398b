// Pictures from BMP and JPEG files (libjpeg) up to the size limit, JPEG
// written back, drawing into pictures, and the image control that shows
// them.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ui/Canvas.h"
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/Picture.h"
#include "platform/ui/testing/GuiTest.h"
#include "platform/win/UniqueHandle.h"
#include "platform/win/WideText.h"

namespace platform::ui {
namespace {

using testing::GuiTest;

// The sample pictures lie beside the test program (see CMakeLists.txt).
std::string Sample(const char* name) {
    return std::string("data\\") + name;
}

int Distance(TColor a, TColor b) {
    auto channel = [](TColor c, int shift) { return (c >> shift) & 0xFF; };
    int worst = 0;
    for (int shift : {0, 8, 16}) {
        worst = std::max(worst, std::abs(channel(a, shift) - channel(b, shift)));
    }
    return worst;
}

TEST(Jpeg, DecodesColourAndGreyFilesMadeByAnotherEncoder) {
    const auto colour = Picture::LoadFromFile(Sample("sample-red-blue.jpg"));
    ASSERT_TRUE(colour);
    EXPECT_EQ(colour->GetSize(), (Size{32, 16}));
    // Red on the left, blue on the right: a channel order mixed up would
    // show the other way round.
    EXPECT_LE(Distance(colour->PixelAt({4, 8}), clRed), 8);
    EXPECT_LE(Distance(colour->PixelAt({27, 8}), clBlue), 8);
    EXPECT_LE(Distance(colour->PixelAt({4, 0}), clRed), 8);     // first row
    EXPECT_LE(Distance(colour->PixelAt({27, 15}), clBlue), 8);  // last row

    const auto grey = Picture::LoadFromFile(Sample("sample-grey.jpg"));
    ASSERT_TRUE(grey);
    EXPECT_LE(Distance(grey->PixelAt({3, 3}), RGBColor(128, 128, 128)), 3);
}

TEST(Jpeg, RefusesWhatItCannotShow) {
    EXPECT_FALSE(Picture::LoadFromFile(Sample("sample-cmyk.jpg")));
    EXPECT_FALSE(Picture::LoadFromFile(Sample("no-such-file.jpg")));
    const uint8_t notJpeg[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x02, 'x', 'y', 'z'};
    EXPECT_FALSE(DecodeJpeg(notJpeg, sizeof(notJpeg)));
    EXPECT_FALSE(DecodeJpeg(nullptr, 0));
    // Random bytes after a JPEG start, and every cut of a real file, end in
    // a picture or in nothing, never in a crash.
    auto bytes = ReadFileBytes(Sample("sample-red-blue.jpg"), 1 << 20);
    ASSERT_TRUE(bytes);
    for (size_t cut = 0; cut < bytes->size(); cut += 7) DecodeJpeg(bytes->data(), cut);
    std::vector<uint8_t> noise(4096);
    std::srand(5);
    for (auto& b : noise) b = static_cast<uint8_t>(std::rand());
    noise[0] = 0xFF, noise[1] = 0xD8, noise[2] = 0xFF;
    DecodeJpeg(noise.data(), noise.size());
}

TEST(Jpeg, WhatIsWrittenReadsBack) {
    Picture picture = Picture::Create({40, 20}, clWhite);
    for (int y = 0; y < 20; ++y) {
        for (int x = 20; x < 40; ++x) picture.SetPixel({x, y}, RGBColor(0, 128, 0));
    }
    const std::vector<uint8_t> jpeg = EncodeJpeg(picture, 100);
    ASSERT_GT(jpeg.size(), 100u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    const auto back = DecodeJpeg(jpeg.data(), jpeg.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetSize(), (Size{40, 20}));
    EXPECT_LE(Distance(back->PixelAt({5, 10}), clWhite), 4);
    EXPECT_LE(Distance(back->PixelAt({35, 10}), RGBColor(0, 128, 0)), 4);

    const std::string path = "written-sample.jpg";
    ASSERT_TRUE(SaveJpegFile(picture, path, 100));
    const auto loaded = Picture::LoadFromFile(path);
    DeleteFileA(path.c_str());
    ASSERT_TRUE(loaded);
    EXPECT_LE(Distance(loaded->PixelAt({35, 10}), RGBColor(0, 128, 0)), 4);
    EXPECT_TRUE(EncodeJpeg(Picture(), 90).empty());
    EXPECT_TRUE(EncodeJpeg(picture, 0).empty());
}

TEST(Jpeg, APictureOnlyShownLoadsScaledToCoverItsPlace) {
    // 320 x 160: white on the left, green on the right.
    Picture picture = Picture::Create({320, 160}, clWhite);
    for (int y = 0; y < 160; ++y)
        for (int x = 160; x < 320; ++x) picture.SetPixel({x, y}, RGBColor(0, 128, 0));
    const std::string path = "scaled-sample.jpg";
    ASSERT_TRUE(SaveJpegFile(picture, path, 95));
    const struct {
        Size cover;
        Size shown;
    } cases[] = {
        {{40, 20}, {40, 20}},      // an eighth
        {{41, 20}, {80, 40}},      // one pixel more: a quarter
        {{0, 0}, {320, 160}},      // nothing asked: the whole picture
        {{640, 320}, {320, 160}},  // never enlarged
    };
    for (const auto& c : cases) {
        Size whole;
        const auto shown = Picture::LoadFromFile(path, c.cover, &whole);
        ASSERT_TRUE(shown) << c.cover.width;
        EXPECT_EQ(shown->GetSize(), c.shown) << c.cover.width;
        EXPECT_EQ(whole, (Size{320, 160})) << c.cover.width;
        EXPECT_LE(Distance(shown->PixelAt({c.shown.width / 8, c.shown.height / 2}), clWhite), 8);
        EXPECT_LE(Distance(shown->PixelAt({c.shown.width * 7 / 8, c.shown.height / 2}),
                           RGBColor(0, 128, 0)),
                  8);
    }
    // The whole picture where it is needed.
    EXPECT_EQ(Picture::LoadFromFile(path)->GetSize(), (Size{320, 160}));
    DeleteFileA(path.c_str());
    // A bitmap is loaded as it is, its size told too.
    Size whole;
    const auto bitmap = Picture::LoadFromFile(Sample("sample-green.bmp"), {2, 2}, &whole);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->GetSize(), (Size{6, 4}));
    EXPECT_EQ(whole, (Size{6, 4}));
}

TEST(Bmp, LoadsABitmapFileAndCopiesItIndependently) {
    auto bitmap = Picture::LoadFromFile(Sample("sample-green.bmp"));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->GetSize(), (Size{6, 4}));
    EXPECT_EQ(bitmap->PixelAt({5, 3}), RGBColor(0, 192, 0));
    Picture copy = bitmap->Copy();
    copy.SetPixel({5, 3}, clRed);
    EXPECT_EQ(copy.PixelAt({5, 3}), clRed);
    EXPECT_EQ(bitmap->PixelAt({5, 3}), RGBColor(0, 192, 0));
    EXPECT_EQ(bitmap->PixelAt({6, 0}), clNone);
}

// A copy of a sample, made `size` bytes long (what lies past the sample's
// end is zeros, which a decoder never reads).
void WriteSampleOfSize(const char* sample, const std::string& path, long long size) {
    ASSERT_TRUE(CopyFileW(win::Widen(Sample(sample)).c_str(), win::Widen(path).c_str(), FALSE));
    win::UniqueFile file(CreateFileW(win::Widen(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file);
    LARGE_INTEGER end{};
    end.QuadPart = size;
    ASSERT_TRUE(SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(file.Get()));
}

TEST(Picture, AFileBeyondTheLimitIsNoPicture) {
    const std::string path = Sample("limit-test.jpg");
    const long long limit = static_cast<long long>(kPictureFileLimit);
    WriteSampleOfSize("sample-red-blue.jpg", path, limit);
    const auto atLimit = Picture::LoadFromFile(path);
    ASSERT_TRUE(atLimit);
    EXPECT_EQ(atLimit->GetSize(), (Size{32, 16}));
    WriteSampleOfSize("sample-red-blue.jpg", path, limit + 1);
    EXPECT_FALSE(Picture::LoadFromFile(path));
    DeleteFileW(win::Widen(path).c_str());
}

TEST(PaintPicture, DrawsIntoANewPictureAndLetsItGo) {
    const Picture picture = PaintPicture({20, 10}, clWhite, [](Canvas& canvas) {
        canvas.FillRect({0, 0, 5, 10}, clRed);
        canvas.TextRect("字", {5, 0, 15, 10}, {"新細明體", 9, 0, clBlack}, {});
    });
    // Reading a pixel selects the picture into a DC of its own, which fails
    // while it is still selected where it was drawn.
    EXPECT_EQ(picture.PixelAt({2, 2}), clRed);
    EXPECT_EQ(picture.PixelAt({19, 9}), clWhite);

    // The pixels in the bitmap's own memory are written when it returns.
    uint32_t* pixels = nullptr;
    Picture direct = Picture::CreateWithPixels({4, 4}, pixels);
    ASSERT_TRUE(PaintOnPicture(direct, [](Canvas& canvas) {
        canvas.FillRect({0, 0, 4, 4}, clBlue);
    }));
    EXPECT_EQ(pixels[0] & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(pixels[15] & 0xFFFFFF, 0x0000FFu);

    // Nothing to paint on: nothing is painted.
    bool painted = false;
    Picture none;
    EXPECT_FALSE(PaintOnPicture(none, [&](Canvas&) { painted = true; }));
    EXPECT_TRUE(PaintPicture({0, 8}, clWhite, [&](Canvas&) { painted = true; }).Empty());
    EXPECT_FALSE(painted);
}

TEST(ReadFileBytes, StopsAtItsLimit) {
    EXPECT_TRUE(ReadFileBytes(Sample("sample-green.bmp"), 1000));
    EXPECT_FALSE(ReadFileBytes(Sample("sample-green.bmp"), 100));
    EXPECT_FALSE(ReadFileBytes(Sample("missing.bmp"), 1000));
}

class ImageTest : public GuiTest {};

TEST_F(ImageTest, StretchesAPhotoOverTheControlOrKeepsItsProportions) {
    Form form("TTForm_Photo", {200, 100});
    form.SetColor(clWhite);
    auto& image = form.Add<Image>(nullptr, "TImage_Photo", {0, 0, 128, 32});
    ASSERT_TRUE(image.LoadFromFile(Sample("sample-red-blue.jpg")));
    image.SetStretch(true);
    EXPECT_EQ(image.PictureArea(), (Rect{0, 0, 128, 32}));
    Picture shot = form.Snapshot();
    EXPECT_LE(Distance(shot.PixelAt({10, 16}), clRed), 16);
    EXPECT_LE(Distance(shot.PixelAt({118, 16}), clBlue), 16);

    struct Case {
        Rect bounds;
        bool center;
        Rect area;
    } cases[] = {
        {{0, 0, 128, 32}, false, {0, 0, 64, 32}},   // as high as the control
        {{0, 0, 64, 64}, true, {0, 16, 64, 32}},    // as wide, centred
        {{0, 0, 114, 78}, true, {0, 10, 114, 57}},  // the preview's photo box
    };
    image.SetProportional(true);
    for (const Case& c : cases) {
        image.SetBounds(c.bounds);
        image.SetCenter(c.center);
        EXPECT_EQ(image.PictureArea(), c.area) << c.bounds.width << "x" << c.bounds.height;
    }
    image.SetStretch(false);
    EXPECT_EQ(image.PictureArea(), (Rect{41, 31, 32, 16}));  // natural size, centred
    image.Clear();
    EXPECT_EQ(image.PictureArea(), (Rect{}));
}

TEST_F(ImageTest, PaintingPicturesLeavesNothingBehind) {
    ExpectNothingLeftAfter([] {
        Picture picture = PaintPicture({32, 16}, clWhite, [](Canvas& canvas) {
            canvas.TextRect("記事", {0, 0, 32, 16}, {"新細明體", 9, fsBold, clBlack}, {});
            canvas.DrawShape(ShapeType::Circle, {2, 2, 10, 10}, {clRed}, {clNavy});
        });
        EXPECT_FALSE(picture.Copy().Empty());
    });
}

TEST_F(ImageTest, ATransparentImageLeavesItsCornerColourOut) {
    Form form("TTForm_Icon", {16, 16});
    form.SetColor(clYellow);
    auto& image = form.Add<Image>(nullptr, "TImage_IsNote", {0, 0, 16, 16});
    Picture icon = Picture::Create({16, 16}, clFuchsia);
    icon.SetPixel({8, 8}, clNavy);
    image.SetPicture(std::move(icon));
    image.SetTransparent(true);
    const Picture shot = form.Snapshot();
    EXPECT_EQ(shot.PixelAt({1, 1}), clYellow);
    EXPECT_EQ(shot.PixelAt({8, 8}), clNavy);
}

}  // namespace
}  // namespace platform::ui
