#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/win/Files.h"
#include "platform/win/KnownFolders.h"
#include "platform/win/Registry.h"
#include "platform/win/WideText.h"
#include "suite/SuiteConstants.h"
#include "suite/SuiteSettings.h"
#include "suite/tests/SuiteStoresFixture.h"

namespace suite {
namespace {

namespace win = platform::win;
using testing::SuiteStores;

std::string IniWith(const std::string& section, const std::string& body) {
    return "[" + section + "]\r\n" + body + "\r\n";
}

// ---- where the stores are ----------------------------------------------

TEST(SuiteIniFiles, AreInTheWindowsAndProgramFilesFolders) {
    const std::string programFiles = ProgramFilesFolder();
    ASSERT_FALSE(programFiles.empty());
    EXPECT_NE(programFiles.back(), '\\');
    EXPECT_TRUE(win::FolderExists(programFiles)) << programFiles;
    EXPECT_EQ(SuiteIniInProgramFiles(), programFiles + "\\Velkor\\Orvana\\Common\\Orvana.ini");
    EXPECT_EQ(SuiteIniInWindows(), win::WindowsFolder() + "\\Orvana.ini");
}

// ---- ReadSuiteString -----------------------------------------------------

class ReadSuiteStringTest : public SuiteStores {};

TEST_F(ReadSuiteStringTest, RegistryValueComesFirst) {
    SetRegistryString(kRegCommonQuenta, kValuePath, "C:\\Orvana\\訊息\\Quenta.exe");
    WriteFile(SuiteIniInWindows(), IniWith(kIniCommonQuenta, "Path=C:\\from-windows-ini"));
    EXPECT_EQ(ReadSuiteString(kRegCommonQuenta, kIniCommonQuenta, kValuePath),
              "C:\\Orvana\\訊息\\Quenta.exe");
}

TEST_F(ReadSuiteStringTest, EmptyRegistryStringFallsThroughToTheWindowsIni) {
    SetRegistryString(kRegCommonQuenta, kValuePath, "");
    WriteFile(SuiteIniInWindows(), IniWith(kIniCommonQuenta, "Path=C:\\from-windows-ini"));
    WriteFile(SuiteIniInProgramFiles(), IniWith(kIniCommonQuenta, "Path=C:\\from-program-files"));
    EXPECT_EQ(ReadSuiteString(kRegCommonQuenta, kIniCommonQuenta, kValuePath),
              "C:\\from-windows-ini");
}

TEST_F(ReadSuiteStringTest, ProgramFilesIniIsTheLastResort) {
    struct Case {
        const char* name;
        const char* windowsIni;  // whole file, or null for none
    } cases[] = {
        {"no Windows INI", nullptr},
        {"value missing there", "[Common_Update_Tools]\r\nOther=1\r\n"},
        {"value empty there", "[Common_Update_Tools]\r\nPath=\r\n"},
        {"other section only", "[Info]\r\nPath=C:\\wrong\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveAllStores();
        if (c.windowsIni) WriteFile(SuiteIniInWindows(), c.windowsIni);
        WriteFile(SuiteIniInProgramFiles(),
                  IniWith(kIniCommonUpdateTools, "Path=C:\\tools\\OVTupdate.exe"));
        EXPECT_EQ(ReadSuiteString(kRegCommonUpdateTools, kIniCommonUpdateTools, kValuePath),
                  "C:\\tools\\OVTupdate.exe");
    }
}

TEST_F(ReadSuiteStringTest, NothingAnywhereGivesTheEmptyString) {
    EXPECT_EQ(ReadSuiteString(kRegInfo, kIniInfo, kValueKey), "");
    // An existing key and INI files without the value change nothing.
    CreateRegistryKey(kRegInfo);
    WriteFile(SuiteIniInWindows(), IniWith(kIniInfo, "Other=x"));
    WriteFile(SuiteIniInProgramFiles(), IniWith(kIniInfo, "Other=y"));
    EXPECT_EQ(ReadSuiteString(kRegInfo, kIniInfo, kValueKey), "");
}

TEST_F(ReadSuiteStringTest, ValueOfAnotherTypeCountsAsAbsent) {
    SetRegistryDword(kRegInfo, kValueKey, 42);
    WriteFile(SuiteIniInWindows(), IniWith(kIniInfo, "Key=ABC123"));
    EXPECT_EQ(ReadSuiteString(kRegInfo, kIniInfo, kValueKey), "ABC123");
}

TEST_F(ReadSuiteStringTest, ReadsOnlyTheSuiteRegistryView) {
    auto other =
        win::RegistryKey::Create(HKEY_LOCAL_MACHINE, kRegInfo, KEY_ALL_ACCESS | KEY_WOW64_64KEY);
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->WriteString(kValueKey, "from-64-bit-view"));
    EXPECT_EQ(ReadSuiteString(kRegInfo, kIniInfo, kValueKey), "");
    SetRegistryString(kRegInfo, kValueKey, "from-suite-view");
    EXPECT_EQ(ReadSuiteString(kRegInfo, kIniInfo, kValueKey), "from-suite-view");
}

TEST_F(ReadSuiteStringTest, LongValuesAreReadWhole) {
    const std::string longValue = std::string(70000, 'x') + "記事";
    SetRegistryString(kRegInfo, kValueKey, longValue);
    EXPECT_EQ(ReadSuiteString(kRegInfo, kIniInfo, kValueKey), longValue);

    RemoveAllStores();
    const std::string longIni(40000, 'y');
    WriteFile(SuiteIniInProgramFiles(), IniWith(kIniInfo, "Key=" + longIni));
    EXPECT_EQ(ReadSuiteString(kRegInfo, kIniInfo, kValueKey), longIni);
}

// ---- ReadInstallerPublisher ------------------------------------------------

class ReadInstallerPublisherTest : public SuiteStores {};

TEST_F(ReadInstallerPublisherTest, TheSettingElseTheMakersName) {
    const struct {
        const char* registry;    // null: no value
        const char* windowsIni;  // "Publisher=" line of section Common_Update, or null
        const char* publisher;
    } cases[] = {
        {nullptr, nullptr, "Velkor"},
        {"Velkor Co., Ltd.", nullptr, "Velkor Co., Ltd."},
        {"", "Publisher=From INI", "From INI"},
        {"Registry first", "Publisher=From INI", "Registry first"},
        {"", "Publisher=", "Velkor"},
    };
    for (const auto& c : cases) {
        RemoveAllStores();
        if (c.registry) SetRegistryString(kRegCommonUpdate, kValuePublisher, c.registry);
        if (c.windowsIni) WriteFile(SuiteIniInWindows(), IniWith(kIniCommonUpdate, c.windowsIni));
        EXPECT_EQ(ReadInstallerPublisher(), c.publisher)
            << (c.registry ? c.registry : "-") << " / " << (c.windowsIni ? c.windowsIni : "-");
    }
}

// ---- ReadSuiteInteger ----------------------------------------------------

class ReadSuiteIntegerTest : public SuiteStores {};

TEST_F(ReadSuiteIntegerTest, NothingAnywhereGivesAbsent) {
    EXPECT_EQ(ReadSuiteInteger(kRegToolsDorvel, kIniDorvel, kValueInit), ABSENT_INTEGER);
    EXPECT_EQ(ABSENT_INTEGER, -32767);
}

TEST_F(ReadSuiteIntegerTest, FirstStoreWithAValueWins) {
    struct Case {
        const char* name;
        std::optional<int32_t> registry;
        const char* windowsIni;       // body of [Dorvel], or null for no file
        const char* programFilesIni;  // same
        int32_t expected;
    } cases[] = {
        {"registry", 5, "Init=7", "Init=9", 5},
        {"negative registry value", -5, "Init=7", nullptr, -5},
        {"registry zero is a value", 0, "Init=7", nullptr, 0},
        {"Windows INI", std::nullopt, "Init=7", "Init=9", 7},
        {"Program Files INI", std::nullopt, nullptr, "Init=9", 9},
        {"stored -32767 reads as absent", -32767, "Init=-32767", "Init=3", 3},
        {"not a number passes on", std::nullopt, "Init=abc", "Init=4", 4},
        {"hexadecimal", std::nullopt, "Init=0x10", nullptr, 16},
        {"out of range passes on", std::nullopt, "Init=99999999999", nullptr, ABSENT_INTEGER},
        {"only absent values", std::nullopt, "Init=", "Other=1", ABSENT_INTEGER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveAllStores();
        if (c.registry)
            SetRegistryDword(kRegToolsDorvel, kValueInit, static_cast<uint32_t>(*c.registry));
        if (c.windowsIni) WriteFile(SuiteIniInWindows(), IniWith(kIniDorvel, c.windowsIni));
        if (c.programFilesIni)
            WriteFile(SuiteIniInProgramFiles(), IniWith(kIniDorvel, c.programFilesIni));
        EXPECT_EQ(ReadSuiteInteger(kRegToolsDorvel, kIniDorvel, kValueInit), c.expected);
    }
}

// ---- WriteSuiteInteger ---------------------------------------------------

class WriteSuiteIntegerTest : public SuiteStores {};

TEST_F(WriteSuiteIntegerTest, WithOnlyTheProgramFilesIniChangesOnlyThatFile) {
    WriteFile(SuiteIniInProgramFiles(),
              "[Info]\r\nKey=K1\r\n" + IniWith(kIniDorvel, "Init=5\r\nOther=keep"));
    WriteSuiteInteger(kRegToolsDorvel, kIniDorvel, kValueInit, 4);

    EXPECT_FALSE(RegistryKeyExists(kRegToolsDorvel));
    EXPECT_FALSE(RegistryKeyExists(kRegMakerRoot));
    EXPECT_FALSE(win::FileExists(SuiteIniInWindows()));
    EXPECT_EQ(ReadSuiteInteger(kRegToolsDorvel, kIniDorvel, kValueInit), 4);
    EXPECT_EQ(ReadSuiteString(kRegInfo, kIniInfo, kValueKey), "K1");
    EXPECT_EQ(ReadSuiteString(kRegToolsDorvel, kIniDorvel, "Other"), "keep");
}

TEST_F(WriteSuiteIntegerTest, WritesEveryStoreThatExists) {
    SetRegistryDword(kRegToolsDorvel, kValueInit, 9);
    WriteFile(SuiteIniInWindows(), IniWith(kIniDorvel, "Init=9"));
    WriteFile(SuiteIniInProgramFiles(), IniWith(kIniDorvel, "Init=9"));
    WriteSuiteInteger(kRegToolsDorvel, kIniDorvel, kValueInit, -3);

    EXPECT_EQ(RegistryDword(kRegToolsDorvel, kValueInit), static_cast<uint32_t>(-3));
    for (const std::string& file : {SuiteIniInWindows(), SuiteIniInProgramFiles()}) {
        const auto text = ReadFile(file);
        ASSERT_TRUE(text) << file;
        EXPECT_NE(text->find("Init=-3"), std::string::npos) << *text;
    }
}

TEST_F(WriteSuiteIntegerTest, NeverCreatesAKeyOrAFile) {
    CreateRegistryKey(kRegTools);  // the parent exists, the key itself does not
    WriteSuiteInteger(kRegToolsDorvel, kIniDorvel, kValueInit, 2);
    EXPECT_FALSE(RegistryKeyExists(kRegToolsDorvel));
    EXPECT_FALSE(win::FileExists(SuiteIniInWindows()));
    EXPECT_FALSE(win::FileExists(SuiteIniInProgramFiles()));
    EXPECT_EQ(ReadSuiteInteger(kRegToolsDorvel, kIniDorvel, kValueInit), ABSENT_INTEGER);
}

TEST_F(WriteSuiteIntegerTest, AnExistingKeyGetsTheValue) {
    CreateRegistryKey(kRegToolsDorvel);
    WriteSuiteInteger(kRegToolsDorvel, kIniDorvel, kValueInit, 12);
    EXPECT_EQ(RegistryDword(kRegToolsDorvel, kValueInit), 12u);
    EXPECT_FALSE(win::FileExists(SuiteIniInWindows()));
}

// ---- LaunchIfPresent -----------------------------------------------------

std::string ProbePath() {
    return win::JoinPath(win::ExecutableFolder(), LAUNCH_PROBE_NAME);
}

TEST(LaunchIfPresent, MissingFileIsRefusedWithoutAsking) {
    EXPECT_FALSE(
        LaunchIfPresent(win::JoinPath(win::ExecutableFolder(), "no-such-program.exe"), ""));
    EXPECT_FALSE(LaunchIfPresent("", ""));
    // A folder is not a program file.
    EXPECT_FALSE(LaunchIfPresent(win::ExecutableFolder(), ""));
}

TEST(LaunchIfPresent, StartsAnExistingProgramWithItsParameters) {
    const std::string marker = win::JoinPath(win::ExecutableFolder(), "launch-probe-output.txt");
    DeleteFileW(win::Widen(marker).c_str());
    ASSERT_TRUE(win::FileExists(ProbePath())) << ProbePath();

    ASSERT_TRUE(LaunchIfPresent(ProbePath(), "\"" + marker + "\" Dorvel 090723"));

    // The probe runs on its own; wait for what it writes.
    std::string written;
    for (int i = 0; i < 200 && written.find("090723") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (auto text = testing::ReadWholeFile(marker)) written = *text;
    }
    EXPECT_NE(written.find("Dorvel\n090723"), std::string::npos) << written;
    DeleteFileW(win::Widen(marker).c_str());
}

}  // namespace
}  // namespace suite
