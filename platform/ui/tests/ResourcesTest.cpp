// What the layer puts into every program built on it.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/ui/Application.h"

namespace platform::ui {
namespace {

TEST(Resources, TheProgramCarriesTheHandPointCursorAndUsesItForHandPoint) {
    const HCURSOR own = LoadCursorW(GetModuleHandleW(nullptr), L"HANDPOINT");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(CursorHandle(Cursor::HandPoint), own);
    EXPECT_NE(CursorHandle(Cursor::HandPoint), LoadCursorW(nullptr, IDC_HAND));
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(own, &info));
    // The hot spot is the tip of the pointing finger.
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 5u);
    EXPECT_EQ(info.yHotspot, 0u);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
}

TEST(Resources, TheTestProgramAsksForCommonControlsSix) {
    EXPECT_NE(FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)), nullptr);
}

}  // namespace
}  // namespace platform::ui
