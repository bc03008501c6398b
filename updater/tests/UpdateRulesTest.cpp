/*
 * Tests the updater's rules that need no I/O. The command line is split into the caller's two
 * names and complete groups of five, and downloads and installers are named from the version
 * fields. Pending installers are known by their kind digit but not under their set-aside or marker
 * names. A refused marker has a strict text form. The pending-installer notice text depends on the
 * kind.
 */
#include <gtest/gtest.h>

#include "updater/UpdateRules.h"

namespace updater {
namespace {

TEST(UpdateRules, TheCommandLineHoldsTheCallerAndCompleteGroupsOfFive) {
    // Count holds every argument, even when no group forms.
    const UpdaterArguments none = ParseUpdaterArguments({});
    EXPECT_EQ(none.Count, 0u);
    EXPECT_TRUE(none.Groups.empty());

    const UpdaterArguments two = ParseUpdaterArguments({"Tradora", "Quenta"});
    EXPECT_EQ(two.Count, 2u);
    EXPECT_EQ(two.CallerDisplayName, "Tradora");
    EXPECT_EQ(two.CallerProgramName, "Quenta");
    EXPECT_TRUE(two.Groups.empty());

    // 14 arguments: 2 caller names and 12 more, which make two groups of five plus 2 left over.
    const UpdaterArguments groups = ParseUpdaterArguments(
        {"Dorvel", "Dorvel", "OVTDV", "090723", "01", "b", "C:\\Program Files\\Dorvel\\", "OVSQU",
         "090723", "01", "b", "C:\\Quenta", "OVXYZ", "090723"});
    EXPECT_EQ(groups.Count, 14u);
    EXPECT_EQ(groups.Groups, (std::vector<ProgramGroup>{
                                 {{"OVTDV", "090723", "01", "b"}, "C:\\Program Files\\Dorvel\\"},
                                 {{"OVSQU", "090723", "01", "b"}, "C:\\Quenta\\"},
                             }))
        << "the incomplete third group is left out; a folder gets its backslash";
}

TEST(UpdateRules, DownloadNamesAreLettersAndDigitsOnly) {
    // The fields are joined with nothing between them when each one is only letters and digits.
    EXPECT_EQ(DownloadName({"OVSQU", "090723", "01", "b"}, 0), "OVSQU09072301b");
    EXPECT_EQ(DownloadName({"OVSQU", "", "", ""}, 2), "OVSQU");
    // "CONS" with kind 1 forms "CONS1", which is no device name.
    EXPECT_EQ(DownloadName({"CONS", "", "", ""}, 1), "CONS");
    // Refused: empty, '/', ':', a control byte (the literal is split because "\x0723" would read
    // as one escape) and names that form a device, with any case, once the kind digit is added.
    for (const VersionFields& refused : std::vector<VersionFields>{
             {"", "", "", ""},
             {"OV/QU", "090723", "01", "b"},
             {"OVSQU", "090723", "0:", "b"},
             {"OVSQU",
              "09\x07"
              "23",
              "01", "b"},
             {"nul", "", "", ""},
             {"Lpt", "", "", ""},  // LPT1 with the kind digit
             {"AUX", "", "", ""},
         })
        EXPECT_FALSE(DownloadName(refused, 1)) << refused.Joined();
    // Appends the kind digit and ".exe".
    EXPECT_EQ(InstallerFileName("OVSQU09072301b", 1), "OVSQU09072301b1.exe");
}

// A pending installer is a stem of letters and digits followed by a kind digit 0..2 and ".exe" in
// any case. "1.exe" has no stem, and "my setup1.exe" has a blank.
TEST(UpdateRules, PendingInstallersAreKnownByTheirKindDigit) {
    const struct {
        const char* name;
        std::optional<int> kind;
    } cases[] = {
        {"OVSQU09072301b0.exe", 0},
        {"OVTUP09080101b2.EXE", 2},
        {"X1.exe", 1},
        {"OVSQU09072301b3.exe", std::nullopt},
        {"OVSQU09072301b", std::nullopt},  // a partial download
        {"setup.exe", std::nullopt},
        {"my setup1.exe", std::nullopt},
        {"1.exe", std::nullopt},
        {"OVSQU09072301b0.exe.txt", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PendingInstallerKind(c.name), c.kind) << c.name;
        // Set aside under any of its names, or marked, no installer is found again.
        for (int attempt = 1; attempt <= kMostSetAsideNames; ++attempt)
            EXPECT_EQ(PendingInstallerKind(UntrustedInstallerPath(c.name, attempt)), std::nullopt)
                << c.name << " " << attempt;
        EXPECT_EQ(PendingInstallerKind(RefusedMarkerPath(c.name)), std::nullopt) << c.name;
    }
    const std::string installer = "C:\\Quenta\\OVTUPTMP\\OVSQU09072301b0.exe";
    // With no attempt given the suffix is a plain ".untrusted"; from attempt 2 the number follows
    // it.
    EXPECT_EQ(UntrustedInstallerPath(installer), installer + ".untrusted");
    EXPECT_EQ(UntrustedInstallerPath(installer, 2), installer + ".untrusted2");
    EXPECT_EQ(UntrustedInstallerPath(installer, kMostSetAsideNames), installer + ".untrusted9");
    EXPECT_EQ(RefusedMarkerPath(installer), installer + ".refused");
}

TEST(UpdateRules, ARefusedMarkerNamesOneFileExactly) {
    const InstallerIdentity identity{1048576, 133790000000000000};
    // Two decimal numbers with one space between them and a newline at the end.
    EXPECT_EQ(MarkerText(identity), "1048576 133790000000000000\n");
    EXPECT_EQ(ParseMarkerText(MarkerText(identity)), identity);
    // 0 and UINT64_MAX both survive a round trip.
    EXPECT_EQ(ParseMarkerText(MarkerText({0, UINT64_MAX})), (InstallerIdentity{0, UINT64_MAX}));
    // Refused: a missing or doubled separator, a missing newline, a sign, a leading zero, a value
    // past UINT64_MAX, a third number, "\r\n" and text after the newline.
    for (const char* damaged :
         {"", "\n", "1048576\n", "1048576 133790000000000000", "1048576  133790000000000000\n",
          "+1048576 1\n", "01048576 1\n", "1048576 -1\n", "1 18446744073709551616\n", "1 2 3\n",
          "1 2\r\n", "1 2\nx"})
        EXPECT_EQ(ParseMarkerText(damaged), std::nullopt) << damaged;
}

TEST(UpdateRules, PendingInstallerMessages) {
    // Kind 0 asks whether to update now, while kinds 1 and 2 share the text that tells the user to
    // update now.
    EXPECT_EQ(PendingInstallerMessage("Quenta", 0),
              "[ Quenta ] 程式已下載但尚未更新，是否立即更新？");
    EXPECT_EQ(PendingInstallerMessage("Dorvel", 1),
              "[ Dorvel ] 程式已下載但尚未更新，請立即進行更新！");
    EXPECT_EQ(PendingInstallerMessage("Dorvel", 2),
              "[ Dorvel ] 程式已下載但尚未更新，請立即進行更新！");
}

}  // namespace
}  // namespace updater
