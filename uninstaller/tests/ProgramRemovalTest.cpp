// The removal on real files, registry keys and INI files, with a staged
// program folder and its install list.
#include <windows.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/text/Big5.h"
#include "platform/win/Files.h"
#include "platform/win/IniFile.h"
#include "platform/win/KnownFolders.h"
#include "platform/win/Registry.h"
#include "platform/win/WideText.h"
#include "suite/SuiteConstants.h"
#include "suite/SuiteSettings.h"
#include "uninstaller/InstallListRules.h"
#include "uninstaller/ProgramRemoval.h"

namespace uninstaller {
namespace {

namespace fs = std::filesystem;
namespace win = platform::win;

using Section = std::map<std::string, std::string>;

// Converts UTF-8 with win::Widen so the non-ASCII staged folder names reach std::filesystem as
// wide paths; Utf8 below is the reverse, for the narrow strings the code under test takes.
fs::path Path(const std::string& utf8) {
    return fs::path(win::Widen(utf8));
}
std::string Utf8(const fs::path& path) {
    return win::Narrow(path.wstring());
}

// Creates any missing parent folders first, so one call stages a file deep inside a fresh tree;
// binary mode writes the content byte for byte.
void Touch(const fs::path& file, const std::string& content = "x") {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

// The bytes an installer stores: the Big5 text and a zero.
std::string StoredBytes(const std::string& text) {
    // The trailing zero is part of the stored value; ValuesWithoutTheirZeroAreReadWhole leaves it
    // off to test values that lack it.
    return platform::text::ToBig5(text).Bytes + std::string(1, '\0');
}

// Each test gets its own root under the executable folder, a program folder with a non-ASCII name,
// a desktop shortcut and a Start menu group; CleanMachine runs before staging and again in
// TearDown.
class ProgramRemovalTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name in the root folder keeps tests from sharing a tree.
        m_root = Path(win::ExecutableFolder()) / (L"removal-" + win::Widen(info->name()));
        // The fixture is fresh here, so the shortcut and group paths are still empty; this call
        // clears the root, the remover copy, the registry tree and the suite INI files, and
        // TearDown also clears the shortcut and group.
        CleanMachine();
        m_own = m_root / L"Orvana 程式" / L"Dorvel";
        for (const char* file : {"Dorvel.exe", "Pick.mdb", "UnInstall.exe", "Foldsweep.Uni"})
            Touch(m_own / file, file);
        // A file two folders deep; TypicalList lists it as FILENAME4 and its folders as DIR1 and
        // DIR2.
        Touch(m_own / L"profile" / L"2009_7_23_1" / L"photo.jpg");
        // The shortcut name matches PRGCNAME and the group name matches GROUPNAME in TypicalList;
        // the first test expects both gone.
        m_desktopShortcut = Path(win::KnownFolderPath(FOLDERID_Desktop)) / L"Dorvel 記事.lnk";
        m_group = Path(win::KnownFolderPath(FOLDERID_Programs)) / L"Orvana tools";
        Touch(m_desktopShortcut);
        Touch(m_group / L"Dorvel" / L"Dorvel.lnk");
        Touch(m_group / L"Dorvel" / L"UnInstall.lnk");
    }
    void TearDown() override { CleanMachine(); }

    // The error_code overloads keep absent items from throwing, so cleanup works after any partial
    // run.
    void CleanMachine() {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
        fs::remove(suite::kFoldsweepCopyPath, ignored);
        fs::remove(m_desktopShortcut, ignored);
        fs::remove_all(m_group, ignored);
        win::DeleteRegistryTree(HKEY_LOCAL_MACHINE, suite::kRegMakerRoot,
                                suite::kSuiteRegistryView);
        for (const std::string& ini : {suite::SuiteIniInWindows(), suite::SuiteIniInProgramFiles()})
            fs::remove(Path(ini), ignored);
    }

    // Ends in a backslash because list entries are built by appending names to it, and InstallList
    // is built from it.
    std::string Own() const { return Utf8(m_own) + "\\"; }

    // The list of a typical install, as sections of value name -> text.
    std::map<std::string, Section> TypicalList() const {
        const std::string own = Own();
        return {
            {"SYS",
             {{"GROUPNAME", "Orvana tools"},
              {"PROJECTNAME", "Dorvel"},
              {"PRGCNAME", "Dorvel 記事"}}},
            {"FILENAME",
             {{"FILENAMECOUNT", "5"},
              {"FILENAME1", own + "Dorvel.exe"},
              {"FILENAME2", own + "Pick.mdb"},
              {"FILENAME3", own + "UNINSTALL.EXE"},
              {"FILENAME4", own + "profile\\2009_7_23_1\\photo.jpg"},
              {"FILENAME5", own + "Foldsweep.Uni"}}},
            {"DIR",
             {{"DIRCOUNT", "3"},
              {"DIR1", own + "profile\\"},
              {"DIR2", own + "profile\\2009_7_23_1"},
              {"DIR3", Utf8(m_root / L"ORVANA 程式" / L"DORVEL") + "\\"}}},
        };
    }

    void WriteIniList(const std::map<std::string, Section>& list) {
        // The INI form: every value is the stored bytes in stream encoding, written to
        // UnInstall.ini in the program folder.
        const std::string file = win::JoinPath(Own(), "UnInstall.ini");
        for (const auto& [section, values] : list)
            for (const auto& [name, text] : values)
                ASSERT_TRUE(
                    win::WriteIniString(file, section, name, EncodeStreamValue(StoredBytes(text))));
    }

    // The registry form: one key per section under InstallKeyPath(program), raw stored bytes as
    // binary values with no stream encoding, in the suite's registry view so the removal and
    // CleanMachine find it.
    void WriteRegistryList(const std::string& program, const std::map<std::string, Section>& list) {
        for (const auto& [section, values] : list) {
            auto key = win::RegistryKey::Create(HKEY_LOCAL_MACHINE,
                                                InstallKeyPath(program) + "\\" + section,
                                                KEY_ALL_ACCESS | suite::kSuiteRegistryView);
            ASSERT_TRUE(key);
            for (const auto& [name, text] : values)
                ASSERT_TRUE(key->WriteBinary(name, StoredBytes(text)));
        }
    }

    RemovalResult Remove() {
        // Program names are read before RemoveProgram because it takes them;
        // KeysFollowTheProjectNameOnceItIsRead shows the read project name picks the key that
        // holds the rest of the list.
        const InstallList list(Own());
        return RemoveProgram(list, ReadProgramNames(list));
    }

    fs::path m_root;
    fs::path m_own;
    fs::path m_desktopShortcut;
    fs::path m_group;
};

TEST_F(ProgramRemovalTest, RemovesEverythingListedAndNothingElse) {
    WriteIniList(TypicalList());
    // Not in the list, so it must survive the removal.
    Touch(m_own / L"使用者筆記.txt");  // a user's own file in the program folder
    // Settings of the program and of another suite program.
    auto tools = win::RegistryKey::Create(HKEY_LOCAL_MACHINE, std::string(suite::kRegToolsDorvel),
                                          KEY_ALL_ACCESS | suite::kSuiteRegistryView);
    ASSERT_TRUE(tools && tools->WriteDword("Init", 3));
    // A second program's list; only this program's key may go.
    WriteRegistryList("Other", {{"SYS", {{"PROJECTNAME", "Other"}}}});
    for (const std::string& ini : {suite::SuiteIniInWindows(), suite::SuiteIniInProgramFiles()}) {
        // The folder of each INI file is created first so WriteIniString has somewhere to write.
        ASSERT_TRUE(win::CreateFolders(ini.substr(0, ini.find_last_of('\\'))));
        ASSERT_TRUE(win::WriteIniString(ini, "Dorvel", "Init", "3"));
        ASSERT_TRUE(win::WriteIniString(ini, "Info", "Key", "K"));
    }

    const RemovalResult result = Remove();
    ASSERT_EQ(result.outcome, RemovalOutcome::Removed);

    // profile goes as well, since both of its folders and its only file are listed.
    for (const char* gone : {"Dorvel.exe", "Pick.mdb", "Foldsweep.Uni", "UnInstall.ini", "profile"})
        EXPECT_FALSE(fs::exists(m_own / gone)) << gone;
    // The running uninstaller, its folder (left to the folder remover) and
    // the user's file stay.
    EXPECT_TRUE(fs::exists(m_own / "UnInstall.exe"));
    EXPECT_TRUE(fs::exists(m_own / L"使用者筆記.txt"));
    // The folder remover waits outside the folder.
    std::ifstream remover(suite::kFoldsweepCopyPath, std::ios::binary);
    // The copy reads "Foldsweep.Uni" because SetUp wrote each file's name as its content.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(remover), {}), "Foldsweep.Uni");

    EXPECT_FALSE(fs::exists(m_desktopShortcut));
    EXPECT_FALSE(fs::exists(m_group));
    const REGSAM read = KEY_QUERY_VALUE | suite::kSuiteRegistryView;
    EXPECT_FALSE(win::RegistryKey::Open(HKEY_LOCAL_MACHINE, suite::kRegToolsDorvel, read));
    EXPECT_FALSE(win::RegistryKey::Open(HKEY_LOCAL_MACHINE, InstallKeyPath("Dorvel"), read));
    EXPECT_FALSE(win::RegistryKey::Open(HKEY_LOCAL_MACHINE, suite::kRegMakerTest, read));
    EXPECT_TRUE(win::RegistryKey::Open(HKEY_LOCAL_MACHINE, InstallKeyPath("Other"), read));
    for (const std::string& ini : {suite::SuiteIniInWindows(), suite::SuiteIniInProgramFiles()}) {
        EXPECT_EQ(win::ReadIniString(ini, "Dorvel", "Init", "gone"), "gone") << ini;
        // The Dorvel section is gone but Info stays, so the removal deletes one section and not
        // the whole file.
        EXPECT_EQ(win::ReadIniString(ini, "Info", "Key", ""), "K") << ini;
    }
}

TEST_F(ProgramRemovalTest, RegistryValuesWinOverTheListFile) {
    auto list = TypicalList();
    // The same value name holds Pick.mdb in the file and Dorvel.exe in the registry; only
    // Dorvel.exe goes, so the registry value is used and the file value is not.
    list["FILENAME"] = {{"FILENAMECOUNT", "1"}, {"FILENAME1", Own() + "Pick.mdb"}};
    WriteIniList(list);
    WriteRegistryList(
        "Dorvel", {{"FILENAME", {{"FILENAMECOUNT", "1"}, {"FILENAME1", Own() + "Dorvel.exe"}}}});

    ASSERT_EQ(Remove().outcome, RemovalOutcome::Removed);
    EXPECT_FALSE(fs::exists(m_own / "Dorvel.exe"));
    EXPECT_TRUE(fs::exists(m_own / "Pick.mdb"));
}

TEST_F(ProgramRemovalTest, KeysFollowTheProjectNameOnceItIsRead) {
    // GROUPNAME and PROJECTNAME are found under the built-in name; the rest
    // of the list under the project name the list gives.
    WriteRegistryList("Dorvel",
                      {{"SYS", {{"GROUPNAME", "Orvana tools"}, {"PROJECTNAME", "Dorvel2"}}}});
    WriteRegistryList(
        "Dorvel2", {{"SYS", {{"PRGCNAME", "Dorvel 記事"}}},
                    {"FILENAME", {{"FILENAMECOUNT", "1"}, {"FILENAME1", Own() + "Dorvel.exe"}}}});
    const InstallList list(Own());
    const ProgramNames names = ReadProgramNames(list);
    // The project name comes from the "Dorvel" key and PRGCNAME from the "Dorvel2" key, so every
    // read after PROJECTNAME uses the new name.
    EXPECT_EQ(names.projectName, "Dorvel2");
    EXPECT_EQ(names.groupName, "Orvana tools");
    EXPECT_EQ(names.windowTitle, "Dorvel 記事");
    ASSERT_EQ(RemoveProgram(list, names).outcome, RemovalOutcome::Removed);
    EXPECT_FALSE(fs::exists(m_own / "Dorvel.exe"));
    // The key under the read project name is the one deleted.
    EXPECT_FALSE(win::RegistryKey::Open(HKEY_LOCAL_MACHINE, InstallKeyPath("Dorvel2"),
                                        KEY_QUERY_VALUE | suite::kSuiteRegistryView));
}

TEST_F(ProgramRemovalTest, WhileTheProgramRunsNothingChangesAndALaterTryWorks) {
    WriteIniList(TypicalList());
    // A top-level window whose title equals PRGCNAME stands in for the running program.
    HWND window = CreateWindowExW(0, L"STATIC", L"Dorvel 記事", WS_POPUP, 0, 0, 10, 10, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_TRUE(window);
    EXPECT_EQ(Remove().outcome, RemovalOutcome::ProgramRunning);
    EXPECT_TRUE(fs::exists(m_own / "Dorvel.exe"));
    EXPECT_TRUE(fs::exists(m_own / "UnInstall.ini"));
    // No remover copy either, so nothing of the removal started.
    EXPECT_FALSE(fs::exists(suite::kFoldsweepCopyPath));

    // With the window gone, the same list removes normally, so the refused attempt changed nothing
    // the second attempt needs.
    DestroyWindow(window);
    EXPECT_EQ(Remove().outcome, RemovalOutcome::Removed);
    EXPECT_FALSE(fs::exists(m_own / "Dorvel.exe"));
}

TEST_F(ProgramRemovalTest, ADamagedValueStopsTheRemovalThere) {
    auto list = TypicalList();
    WriteIniList(list);
    // FILENAME2 not in the stream form, written straight into the file.
    ASSERT_TRUE(
        win::WriteIniString(Utf8(m_own / "UnInstall.ini"), "FILENAME", "FILENAME2", "433A5G"));
    const RemovalResult result = Remove();
    EXPECT_EQ(result.outcome, RemovalOutcome::ListDamaged);
    EXPECT_EQ(result.failedValue, "FILENAME2");
    // FILENAME1 was handled before FILENAME2 failed, Pick.mdb was not, and UnInstall.ini stays so
    // a later run can read the list again.
    EXPECT_FALSE(fs::exists(m_own / "Dorvel.exe"));  // before the damage
    EXPECT_TRUE(fs::exists(m_own / "Pick.mdb"));
    EXPECT_TRUE(fs::exists(m_own / "profile"));  // folders come after the files
    EXPECT_TRUE(fs::exists(m_own / "UnInstall.ini"));

    // A correctly encoded count that is not a number fails at FILENAMECOUNT.
    list["FILENAME"]["FILENAMECOUNT"] = "abc";
    WriteIniList(list);
    EXPECT_EQ(Remove().failedValue, "FILENAMECOUNT");
    ASSERT_TRUE(
        win::WriteIniString(Utf8(m_own / "UnInstall.ini"), "FILENAME", "FILENAMECOUNT", "4G"));
    EXPECT_EQ(Remove().failedValue, "FILENAMECOUNT");
}

TEST_F(ProgramRemovalTest, ValuesWithoutTheirZeroAreReadWhole) {
    // As the installer's reader takes them, into a buffer cleared first: a
    // value whose zero is missing ends where the value does.
    const auto list = TypicalList();
    WriteIniList(list);
    const std::string file = Utf8(m_own / "UnInstall.ini");
    // Encodes the Big5 bytes without the trailing zero that StoredBytes adds.
    const auto unterminated = [](const std::string& text) {
        return EncodeStreamValue(platform::text::ToBig5(text).Bytes);
    };
    ASSERT_TRUE(win::WriteIniString(file, "FILENAME", "FILENAME2",
                                    unterminated(list.at("FILENAME").at("FILENAME2"))));
    ASSERT_TRUE(win::WriteIniString(file, "FILENAME", "FILENAMECOUNT", unterminated("5")));
    // The same in the registry, which wins over the file.
    auto key = win::RegistryKey::Create(HKEY_LOCAL_MACHINE, InstallKeyPath("Dorvel") + "\\DIR",
                                        KEY_ALL_ACCESS | suite::kSuiteRegistryView);
    ASSERT_TRUE(key);
    // The registry DIR2 also lacks its zero; the removal must still read the whole path and remove
    // that folder.
    ASSERT_TRUE(
        key->WriteBinary("DIR2", platform::text::ToBig5(Own() + "profile\\2009_7_23_1").Bytes));

    const RemovalResult result = Remove();
    EXPECT_EQ(result.outcome, RemovalOutcome::Removed) << result.failedValue;
    EXPECT_FALSE(fs::exists(m_own / "Pick.mdb"));
    EXPECT_FALSE(fs::exists(m_own / "Dorvel.exe"));
    EXPECT_FALSE(fs::exists(m_own / "profile" / "2009_7_23_1"));
}

TEST_F(ProgramRemovalTest, EntriesNoInstallerWritesAreSkipped) {
    // A file of the Windows folder, such as the suite INI file beside win.ini.
    const std::string windowsIni = win::JoinPath(win::WindowsFolder(), "orvana-removal-test.ini");
    Touch(Path(windowsIni));
    auto list = TypicalList();
    // Each entry is one kind the removal must skip: a Windows-folder file, a wildcard, a path with
    // "..", and a bare name with no folder.
    list["FILENAME"] = {{"FILENAMECOUNT", "4"},
                        {"FILENAME1", windowsIni},
                        {"FILENAME2", Own() + "*.*"},
                        {"FILENAME3", Own() + "..\\Dorvel\\Pick.mdb"},
                        {"FILENAME4", "Dorvel.exe"}};
    // The Windows folder itself as a folder entry.
    list["DIR"] = {{"DIRCOUNT", "1"}, {"DIR1", win::WindowsFolder()}};
    WriteIniList(list);
    ASSERT_EQ(Remove().outcome, RemovalOutcome::Removed);
    EXPECT_TRUE(win::FileExists(windowsIni));
    fs::remove(Path(windowsIni));
    // Pick.mdb stays although FILENAME3 leads to it through "..", so such entries are skipped
    // rather than resolved; Dorvel.exe stays because a bare name is not joined to the program
    // folder.
    EXPECT_TRUE(fs::exists(m_own / "Pick.mdb"));
    EXPECT_TRUE(fs::exists(m_own / "Dorvel.exe"));
}

// Wine shows its prefix's C: drive under Z: as well: "Z:\\...\\drive_c\\windows"
// is another name of the Windows folder, as a junction would make one on
// Windows (Wine 8 cannot create junctions: FSCTL_SET_REPARSE_POINT fails
// with ERROR_NOT_SUPPORTED). Nothing outside Wine.
std::optional<std::string> WineDriveZName(const std::string& path) {
    using UnixFileName = char*(CDECL*)(const wchar_t*);
    // The export is looked up at run time; outside Wine it is absent and the function returns
    // nullopt, so no extra cases are added.
    const auto unixFileName = reinterpret_cast<UnixFileName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixFileName) return std::nullopt;
    char* unixPath = unixFileName(win::Widen(path).c_str());
    if (!unixPath) return std::nullopt;
    std::string name = std::string("Z:") + unixPath;
    // The export's buffer is freed on the process heap once its text is copied.
    HeapFree(GetProcessHeap(), 0, unixPath);
    std::replace(name.begin(), name.end(), '/', '\\');
    // "...\\dosdevices\\c:\\..." is the drive's link; the folder it names is
    // "...\\drive_c\\...", a name without a colon.
    constexpr std::string_view kDriveLink = "\\dosdevices\\c:\\";
    if (const size_t at = name.find(kDriveLink); at != std::string::npos)
        name.replace(at, kDriveLink.size(), "\\drive_c\\");
    return name;
}

TEST_F(ProgramRemovalTest, HostileEntriesDeleteNothingOutsideWhatAnInstallPutThere) {
    const fs::path outside = m_root / L"outside";
    const std::string victim = Utf8(outside / L"victim.txt");
    const std::string emptyFolder = Utf8(outside / L"empty");
    const std::string windowsVictim =
        win::JoinPath(win::WindowsFolder(), "orvana-removal-victim.ini");
    const std::string windowsEmpty = win::JoinPath(win::WindowsFolder(), "orvana-removal-empty");
    // The drive letter builds the administrative share, and substr(3) drops "C:\"; for example
    // "C:\b\outside\victim.txt" becomes "\\localhost\C$\b\outside\victim.txt".
    const std::string driveLetter = victim.substr(0, 1);

    struct Case {
        std::string what;
        std::string entry;   // listed as FILENAME1, or as DIR1 when `folder`
        std::string target;  // what the entry names, which must stay
        bool folder = false;
    };
    std::vector<Case> cases = {
        {"traversal out of the program folder", Own() + "..\\..\\outside\\victim.txt", victim},
        {"a network share", "\\\\127.0.0.1\\share\\victim.txt", victim},
        {"an administrative share", "\\\\localhost\\" + driveLetter + "$\\" + victim.substr(3),
         victim},
        {"a device path \\\\?\\", "\\\\?\\" + victim, victim},
        {"a device path \\\\.\\", "\\\\.\\" + victim, victim},
        {"a folder by a device path", "\\\\?\\" + emptyFolder, emptyFolder, true},
        {"the Windows folder by name", windowsVictim, windowsVictim},
    };
    if (const auto alias = WineDriveZName(windowsVictim))
        cases.push_back(
            {"another name that resolves into the Windows folder", *alias, windowsVictim});
    if (const auto alias = WineDriveZName(windowsEmpty))
        cases.push_back({"a folder by another name that resolves into the Windows folder", *alias,
                         windowsEmpty, true});

    // Every target is staged again before each case, so an earlier case cannot leave a target
    // missing.
    for (const Case& c : cases) {
        Touch(Path(victim));
        Touch(Path(windowsVictim));
        fs::create_directories(Path(emptyFolder));
        fs::create_directories(Path(windowsEmpty));
        Touch(m_own / "Dorvel.exe");
        // The entry must name something that exists, or the case would pass without testing
        // anything; entries starting with "\\" are exempt from this check.
        ASSERT_TRUE(win::FileExists(c.entry) || win::FolderExists(c.entry) ||
                    c.entry.rfind("\\\\", 0) == 0)
            << c.what << ": the entry names an existing file, so only the rules keep it";
        auto list = TypicalList();
        if (c.folder) {
            list["DIR"] = {{"DIRCOUNT", "1"}, {"DIR1", c.entry}};
        } else {
            // Dorvel.exe as FILENAME2 shows that a refused entry is skipped and the removal goes
            // on.
            list["FILENAME"] = {{"FILENAMECOUNT", "2"},
                                {"FILENAME1", c.entry},
                                {"FILENAME2", Own() + "Dorvel.exe"}};
        }
        WriteIniList(list);
        ASSERT_EQ(Remove().outcome, RemovalOutcome::Removed) << c.what;
        // Folder cases check the folder and file cases check the file; each removal is still
        // expected to succeed.
        EXPECT_TRUE(c.folder ? win::FolderExists(c.target) : win::FileExists(c.target)) << c.what;
        if (!c.folder) {
            EXPECT_FALSE(fs::exists(m_own / "Dorvel.exe")) << c.what << ": the rest goes";
        }
    }
    // These lie in the Windows folder, outside m_root, so CleanMachine would not remove them.
    fs::remove(Path(windowsVictim));
    fs::remove(Path(windowsEmpty));
}

TEST_F(ProgramRemovalTest, ListedFilesAreRemovedUnderTheirFinalNames) {
    // Different letter case, "." and a trailing backslash on the folders:
    // the entries still name the program's own files, and they go.
    auto list = TypicalList();
    std::string upper = Own();
    // Only ASCII letters are raised; the non-ASCII folder name stays as it is.
    for (char& ch : upper)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    list["FILENAME"] = {{"FILENAMECOUNT", "2"},
                        {"FILENAME1", upper + "PICK.MDB"},
                        {"FILENAME2", upper + "PROFILE\\2009_7_23_1\\PHOTO.JPG"}};
    // DIR1 ends in a backslash and DIR2 does not; the child folder is listed before its parent.
    list["DIR"] = {
        {"DIRCOUNT", "2"}, {"DIR1", upper + "PROFILE\\2009_7_23_1\\"}, {"DIR2", upper + "PROFILE"}};
    WriteIniList(list);
    ASSERT_EQ(Remove().outcome, RemovalOutcome::Removed);
    EXPECT_FALSE(fs::exists(m_own / "Pick.mdb"));
    EXPECT_FALSE(fs::exists(m_own / "profile"));
    EXPECT_TRUE(fs::exists(m_own / "Dorvel.exe")) << "not listed";
}

TEST(ProtectedFolders, IncludeTheSystemFolders) {
    // Compared with SameFolder, so spelling differences between the list and the known paths do
    // not fail the check.
    const auto folders = ProtectedFolders().exact;
    for (const std::string& folder :
         {win::KnownFolderPath(FOLDERID_System), suite::ProgramFilesFolder()})
        EXPECT_NE(std::find_if(folders.begin(), folders.end(),
                               [&](const std::string& f) { return SameFolder(f, folder); }),
                  folders.end())
            << folder;
}

}  // namespace
}  // namespace uninstaller
