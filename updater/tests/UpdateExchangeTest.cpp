// The update check and the usage report against scripted services on
// loopback, with real folders, files, windows and a real installer.
#include <gtest/gtest.h>

#include "platform/text/Big5.h"
#include "platform/win/UniqueHandle.h"
#include "platform/win/WideText.h"
#include "suite/SuiteConstants.h"
#include "updater/UpdateFlow.h"
#include "updater/WinFiles.h"
#include "updater/tests/CoreSupport.h"
#include "updater/tests/UpdaterTestSupport.h"

namespace updater {
namespace {

using namespace testing;
using suite::net::IntegerAt;
using suite::net::SlotBytes;
using suite::net::VersionAt;

const VersionFields kUpdaterVersion = suite::net::VersionFieldsOf(UpdaterVersion());
const VersionFields kQuentaVersion{"OVSQU", "090723", "01", "b"};
const VersionFields kDorvelVersion{"OVTDV", "090723", "01", "b"};
const VersionFields kNewQuenta{"OVSQU", "090801", "02", "b"};
const VersionFields kNewUpdater{"OVTUP", "090801", "01", "b"};

// Offer messages travel as Big5 bytes; the flow gives them back as UTF-8 with the trailing "\n"
// dropped, so "Quenta 有新版本\n" sent at 199 is expected as "Quenta 有新版本" at 210.
std::string Big5(std::string_view utf8) {
    return platform::text::ToBig5(utf8).Bytes;
}

// Stands in for the dialogs: each Show and TellRefused call is recorded in order, and Show answers
// with the preset result, so a test can script the user's choice and then check what was shown.
class RecordingNotice final : public UpdateNotice {
public:
    struct Shown {
        int mode;
        std::string programName;
        std::string message;
    };
    // Tests set result to 0 for the "下次更新" answer and to 2 for "立即更新"; the flow reads only this
    // return value.
    int Show(int mode, const std::string& programName, const std::string& message) override {
        shown.push_back({mode, programName, message});
        return result;
    }
    // Refusals are kept apart from shown notices, so a test can check that a refused installer was
    // told about but nobody was asked to run it.
    void TellRefused(const std::string& programName, const std::string& message) override {
        refused.push_back({kNoticeRefused, programName, message});
    }
    std::vector<Shown> shown;
    std::vector<Shown> refused;
    // Starts at 0, the "下次更新" answer, so a kind 0 installer is not run unless a test sets 2.
    int result = 0;
};

// Adds a Dorvel program folder beside the Quenta and tools folders from UpdaterServicesTest, so
// the flow can see two groups.
class UpdateExchangeTest : public UpdaterServicesTest {
protected:
    void SetUp() override {
        UpdaterServicesTest::SetUp();
        m_dorvel = Folder("Dorvel");
    }

    // Builds the updater's command line: the caller's window title "Tradora", the program name
    // "Quenta", then five fields per group (service id, build date, build number, build tag,
    // folder). With groups that is 2 + 2×5 = 12 arguments, and Dorvel comes first, which gives the
    // query order OVTUP, OVTDV, OVSQU. Without groups only the updater itself is covered.
    std::vector<std::string> Arguments(bool withGroups = true) const {
        std::vector<std::string> arguments = {"Tradora", "Quenta"};
        if (withGroups) {
            for (const auto& [version, folder] :
                 {std::pair{kDorvelVersion, m_dorvel}, std::pair{kQuentaVersion, m_quenta}})
                arguments.insert(arguments.end(), {version.ServiceId, version.BuildDate,
                                                   version.BuildNumber, version.BuildTag, folder});
        }
        return arguments;
    }

    // The updater's own downloads go under OwnFolder, which is m_tools (see 265). Tests that make
    // the service stall pass a short chunk timeout, so the check ends within seconds rather than
    // after 15.
    UpdateFlow Flow(const std::vector<std::string>& arguments, uint32_t chunkTimeoutMs = 15000) {
        UpdateFlowConfig config;
        config.OwnFolder = m_tools;
        config.Updater = kUpdaterVersion;
        config.ChunkTimeoutMs = chunkTimeoutMs;
        return UpdateFlow(config, ParseUpdaterArguments(arguments), m_notice);
    }

    // Reads the resume offset that each chunk request carries at position 116. m_update keeps
    // requests across flows, so in a test with two runs the offsets of both runs appear in one
    // list (see 254).
    std::vector<int32_t> ChunkOffsets() const {
        std::vector<int32_t> offsets;
        for (const Record& request : m_update.RequestsOfType(kChunkRequestRecord))
            offsets.push_back(IntegerAt(request, 116));
        return offsets;
    }

    RecordingNotice m_notice;
    std::string m_dorvel;
};

// 2500 bytes come in 1000-byte chunks at offsets 0, 1000 and 2000. They go into the partial file
// OVSQU09080102b, which is renamed to OVSQU09080102b1.exe once complete: the offered fields, then
// the kind digit 1.
TEST_F(UpdateExchangeTest, TheFirstOfferIsDownloadedInChunksAndBecomesTheInstaller) {
    const std::string installer = InstallerBytes(2500);
    m_update.SetOffer("OVSQU", Offering(kNewQuenta, 1, Big5("Quenta 有新版本\n"), installer));
    UpdateFlow flow = Flow(Arguments());
    EXPECT_EQ(flow.Check(), UpdateFlow::Next::InstallerStep);

    // The updater's own service id is always asked first, then each group in argument order.
    EXPECT_EQ(m_update.Queried(), (std::vector<std::string>{"OVTUP", "OVTDV", "OVSQU"}));
    EXPECT_EQ(ChunkOffsets(), (std::vector<int32_t>{0, 1000, 2000}));
    const std::string path = m_quenta + "OVTUPTMP\\OVSQU09080102b1.exe";
    EXPECT_EQ(ReadFile(path), installer);
    EXPECT_FALSE(FileExists(m_quenta + "OVTUPTMP\\OVSQU09080102b"));
    EXPECT_EQ(flow.Found().Path, path);
    EXPECT_EQ(flow.Found().Kind, 1);
    EXPECT_EQ(flow.Found().Message, "Quenta 有新版本");

    // Every request names the program and carries the suite key; chunk
    // requests carry the offered build.
    const std::vector<Record> queries = m_update.RequestsOfType(kUpdateQueryRecord);
    ASSERT_EQ(queries.size(), 3u);
    EXPECT_EQ(VersionAt(queries[0], 1), kUpdaterVersion);
    EXPECT_EQ(VersionAt(queries[2], 1), kQuentaVersion);
    // Handshake records are skipped; every other request is a fixed 120-byte record with the suite
    // key in slots 20 to 29.
    for (const Record& request : m_update.Requests()) {
        if (request[0] == kHandshakeRecord) continue;
        EXPECT_EQ(request.size(), 120u);
        EXPECT_EQ(SlotBytes(request, 20, 29), "KEY-0042");
    }
    for (const Record& request : m_update.RequestsOfType(kChunkRequestRecord))
        EXPECT_EQ(VersionAt(request, 1), kNewQuenta);
}

// 5000 of the 6200 bytes are already on disk, so only the chunks at 5000 and 6000 are asked for.
// The kind 0 offer gives the name ending in "b0.exe".
TEST_F(UpdateExchangeTest, AnOfferResumesThePartialFileFromItsSize) {
    const std::string installer = InstallerBytes(6200);
    WriteFile(m_quenta + "OVTUPTMP\\OVSQU09080102b", installer.substr(0, 5000));
    m_update.SetOffer("OVSQU", Offering(kNewQuenta, 0, Big5("更新\n"), installer));
    UpdateFlow flow = Flow(Arguments());
    EXPECT_EQ(flow.Check(), UpdateFlow::Next::InstallerStep);
    EXPECT_EQ(ChunkOffsets(), (std::vector<int32_t>{5000, 6000}));
    EXPECT_EQ(ReadFile(m_quenta + "OVTUPTMP\\OVSQU09080102b0.exe"), installer);
}

// The service stops answering at offset 3000. The 1000 ms chunk timeout makes Check return End
// well under 8 s, and the 3000 bytes received stay in the partial file without an ".exe" name.
TEST_F(UpdateExchangeTest, AStalledDownloadStaysAndTheNextRunResumesIt) {
    const std::string installer = InstallerBytes(4321);
    m_update.SetOffer("OVSQU", Offering(kNewQuenta, 2, Big5("更新\n"), installer));
    m_update.SetStallAt("OVSQU", 3000);
    const std::string partial = m_quenta + "OVTUPTMP\\OVSQU09080102b";
    {
        UpdateFlow flow = Flow(Arguments(), /*chunkTimeoutMs=*/1000);
        const ULONGLONG start = GetTickCount64();
        EXPECT_EQ(flow.Check(), UpdateFlow::Next::End);
        EXPECT_LT(GetTickCount64() - start, 8000u) << "the stall ends the wait";
    }
    EXPECT_EQ(ReadFile(partial), installer.substr(0, 3000));
    EXPECT_FALSE(FileExists(partial + "2.exe"));

    m_update.SetStallAt("OVSQU", std::nullopt);
    UpdateFlow again = Flow(Arguments(), 1000);
    EXPECT_EQ(again.Check(), UpdateFlow::Next::InstallerStep);
    // The first run asked for 0, 1000, 2000 and the unanswered 3000; the second resumes from the
    // partial file's size and asks for 3000 and 4000, which finishes the 4321 bytes.
    EXPECT_EQ(ChunkOffsets(), (std::vector<int32_t>{0, 1000, 2000, 3000, 3000, 4000}));
    EXPECT_EQ(ReadFile(partial + "2.exe"), installer);
    EXPECT_FALSE(FileExists(partial));
}

// An offer for the updater itself is downloaded into the tools folder, and the group services are
// never asked, so Quenta's offer is not downloaded even though one is set.
TEST_F(UpdateExchangeTest, TheUpdatersOwnOfferStopsTheGroupQueries) {
    m_update.SetOffer("OVTUP", Offering(kNewUpdater, 2, Big5("更新\n"), "MZ"));
    m_update.SetOffer("OVSQU", Offering(kNewQuenta, 2, Big5("更新\n"), "MZ"));
    UpdateFlow flow = Flow(Arguments());
    EXPECT_EQ(flow.Check(), UpdateFlow::Next::InstallerStep);
    EXPECT_EQ(m_update.Queried(), std::vector<std::string>{"OVTUP"});
    EXPECT_EQ(ReadFile(m_tools + "OVTUPTMP\\OVTUP09080101b2.exe"), "MZ");
    EXPECT_FALSE(FileExists(m_quenta + "OVTUPTMP\\OVSQU09080102b"));
}

// With nothing offered, all three ids are asked over a single connection, and NothingNew records
// that outcome.
TEST_F(UpdateExchangeTest, GroupsAreQueriedOnlyWhileTheServiceAnswers) {
    UpdateFlow nothingNew = Flow(Arguments());
    EXPECT_EQ(nothingNew.Check(), UpdateFlow::Next::End);
    EXPECT_EQ(m_update.Queried(), (std::vector<std::string>{"OVTUP", "OVTDV", "OVSQU"}));
    EXPECT_TRUE(nothingNew.State().NothingNew);
    EXPECT_EQ(m_update.Connections(), 1);

    // A query left unanswered ends the check.
    m_update.SetSilentFor("OVTDV");
    // The second flow's queries are added after the first flow's. It stops after the silent OVTDV,
    // so OVSQU is not asked this time.
    UpdateFlow silent = Flow(Arguments());
    EXPECT_EQ(silent.Check(), UpdateFlow::Next::End);
    EXPECT_EQ(m_update.Queried(),
              (std::vector<std::string>{"OVTUP", "OVTDV", "OVSQU", "OVTUP", "OVTDV"}));
}

// A lone caller title makes no connection and creates no download folder.
TEST_F(UpdateExchangeTest, OneArgumentDoesNothingAndTwoCoverOnlyTheUpdater) {
    UpdateFlow one = Flow({"Tradora"});
    EXPECT_EQ(one.Check(), UpdateFlow::Next::End);
    EXPECT_EQ(m_update.Connections(), 0);
    EXPECT_FALSE(FolderExists(m_tools + "OVTUPTMP"));

    // A pending installer in a group's folder is not looked for with two.
    PlaceInstallerProbe(m_quenta + "OVTUPTMP\\OVSQU09072301b2.exe");
    TitledWindow caller("Tradora");
    UpdateFlow two = Flow(Arguments(/*withGroups=*/false));
    EXPECT_EQ(two.Check(), UpdateFlow::Next::End);
    EXPECT_TRUE(FolderExists(m_tools + "OVTUPTMP"));
    EXPECT_EQ(m_update.Queried(), std::vector<std::string>{"OVTUP"});
    EXPECT_FALSE(FileExists(m_quenta + "OVTUPTMP\\OVSQU09072301b2.exe.ran"));
}

// Only files ending in ".exe" count as pending installers; the partial download in Dorvel's folder
// is passed over.
TEST_F(UpdateExchangeTest, APendingInstallerIsOfferedWithoutAskingTheService) {
    const std::string pending = m_quenta + "OVTUPTMP\\OVSQU09072301b0.exe";
    PlaceInstallerProbe(pending);
    WriteFile(m_dorvel + "OVTUPTMP\\OVTDV09072301b", "a partial download is no installer");
    TitledWindow caller("Tradora");

    m_notice.result = 0;  // "下次更新"
    // A pending installer is offered without connecting to the service. The Sleep gives a wrongly
    // started probe time to leave its ".ran" file before the check that none exists.
    EXPECT_EQ(Flow(Arguments()).Check(), UpdateFlow::Next::End);
    ASSERT_EQ(m_notice.shown.size(), 1u);
    EXPECT_EQ(m_notice.shown[0].mode, kNoticeAsk);
    EXPECT_EQ(m_notice.shown[0].programName, "Quenta");
    EXPECT_EQ(m_notice.shown[0].message, "[ Quenta ] 程式已下載但尚未更新，是否立即更新？");
    EXPECT_EQ(m_update.Connections(), 0);
    EXPECT_TRUE(FolderExists(m_tools + "OVTUPTMP"));
    Sleep(300);
    EXPECT_FALSE(FileExists(pending + ".ran"));
    EXPECT_TRUE(FileExists(pending));

    // The next start offers it again; "立即更新" starts it.
    m_notice.result = 2;
    EXPECT_EQ(Flow(Arguments()).Check(), UpdateFlow::Next::End);
    EXPECT_EQ(m_notice.shown.size(), 2u);
    EXPECT_TRUE(InstallerRan(pending));
    EXPECT_TRUE(FileExists(pending)) << "the installer is not deleted";
    EXPECT_EQ(m_update.Connections(), 0);
}

// Each row gives the kind digit in the file name, whether the caller's window exists, the scripted
// answer, the notice modes expected and whether the installer runs. Kind 0 asks and runs only on
// answer 2, kind 1 tells and runs, and kind 2 runs silently. With no "Tradora" window nothing is
// shown or run, even for kind 2 or answer 2.
TEST_F(UpdateExchangeTest, TheInstallerStepGoesByKindAndNeedsTheCallerRunning) {
    const struct {
        int kind;
        bool callerRunning;
        int noticeResult;
        std::vector<int> modesShown;
        bool runs;
    } cases[] = {
        {0, true, 0, {kNoticeAsk}, false}, {0, true, 2, {kNoticeAsk}, true},
        {1, true, 0, {kNoticeTell}, true}, {2, true, 0, {}, true},
        {2, false, 0, {}, false},          {0, false, 2, {}, false},
    };
    int number = 0;
    for (const auto& c : cases) {
        // Each case gets its own folder, removed at the end, so one case's probe or ".ran" file
        // cannot be seen by the next.
        const std::string folder = Folder("Case" + std::to_string(++number));
        const std::string pending =
            folder + "OVTUPTMP\\OVSQU09072301b" + std::to_string(c.kind) + ".exe";
        PlaceInstallerProbe(pending);
        std::optional<TitledWindow> caller;
        // The caller's window lives only for this iteration, so it never carries over into a case
        // where it must be absent.
        if (c.callerRunning) caller.emplace("Tradora");
        m_notice.shown.clear();
        m_notice.result = c.noticeResult;
        Flow({"Tradora", "Quenta", "OVSQU", "090723", "01", "b", folder}).Check();
        std::vector<int> modes;
        for (const auto& shown : m_notice.shown) modes.push_back(shown.mode);
        EXPECT_EQ(modes, c.modesShown) << "case " << number;
        // Kind 0 gets the question text; kinds 1 and 2 get the "請立即進行更新" text.
        if (!m_notice.shown.empty()) {
            EXPECT_EQ(m_notice.shown[0].message,
                      c.kind == 0 ? "[ Quenta ] 程式已下載但尚未更新，是否立即更新？"
                                  : "[ Quenta ] 程式已下載但尚未更新，請立即進行更新！");
        }
        if (c.runs) {
            EXPECT_TRUE(InstallerRan(pending)) << "case " << number;
        } else {
            Sleep(300);
            EXPECT_FALSE(FileExists(pending + ".ran")) << "case " << number;
        }
        RemoveFolder(folder);
    }
}

// Only the first two rows run. Every other row must be refused before anyone is asked, even for
// kind 0 with answer 2, and reported once through TellRefused.
TEST_F(UpdateExchangeTest, OnlyAnInstallerSignedByTheSuitesPublisherIsStarted) {
    const struct {
        const char* what;
        Signing signing;
        const char* publisher;  // the setting; null: none (the built-in "Velkor")
        int kind;
        bool runs;
    } cases[] = {
        {"signed by the publisher", Signing::Signed, kTestPublisher, 2, true},
        {"signed by the publisher, asked first", Signing::Signed, kTestPublisher, 0, true},
        {"changed after signing", Signing::ChangedAfterSigning, kTestPublisher, 2, false},
        {"not signed", Signing::Unsigned, kTestPublisher, 2, false},
        {"not signed, never asked about", Signing::Unsigned, kTestPublisher, 0, false},
        {"signed by another publisher", Signing::OtherPublisher, kTestPublisher, 1, false},
        {"the publisher's name, no trusted root", Signing::UntrustedRoot, kTestPublisher, 2, false},
        {"signed, but not by the built-in publisher", Signing::Signed, nullptr, 2, false},
    };
    TitledWindow caller("Tradora");
    m_notice.result = 2;  // "立即更新" whenever asked
    int number = 0;
    for (const auto& c : cases) {
        const std::string folder = Folder("Case" + std::to_string(++number));
        const std::string pending =
            folder + "OVTUPTMP\\OVSQU09072301b" + std::to_string(c.kind) + ".exe";
        PlaceInstallerProbe(pending, c.signing);
        // Each case writes the publisher setting, so a value from an earlier case never carries
        // over.
        if (c.publisher) {
            SetSetting(suite::kRegCommonUpdate, suite::kValuePublisher, c.publisher);
        } else {
            SetSetting(suite::kRegCommonUpdate, suite::kValuePublisher, "");
        }
        m_notice.shown.clear();
        m_notice.refused.clear();

        Flow({"Tradora", "Quenta", "OVSQU", "090723", "01", "b", folder}).Check();
        if (c.runs) {
            EXPECT_TRUE(InstallerRan(pending)) << c.what;
            EXPECT_TRUE(m_notice.refused.empty()) << c.what;
            EXPECT_TRUE(FileExists(pending)) << c.what;
        } else {
            Sleep(300);
            EXPECT_FALSE(FileExists(pending + ".ran")) << c.what;
            EXPECT_TRUE(m_notice.shown.empty()) << c.what << ": nobody is asked to run it";
            ASSERT_EQ(m_notice.refused.size(), 1u) << c.what;
            EXPECT_EQ(m_notice.refused[0].programName, "Quenta");
            EXPECT_EQ(m_notice.refused[0].message, kUntrustedInstallerMessage);
            // Set aside, kept, and no longer a pending installer.
            EXPECT_FALSE(FileExists(pending)) << c.what;
            EXPECT_TRUE(FileExists(pending + ".untrusted")) << c.what;
            m_notice.refused.clear();
            EXPECT_EQ(Flow({"Tradora", "Quenta", "OVSQU", "090723", "01", "b", folder}).Check(),
                      UpdateFlow::Next::End);
            EXPECT_TRUE(m_notice.refused.empty()) << c.what << ": told once";
        }
        RemoveFolder(folder);
    }
}

// The offered bytes are the unsigned probe, so each run downloads the whole file again from offset
// 0. Check only downloads; the trust check and the refusal happen in the explicit InstallerStep
// call.
TEST_F(UpdateExchangeTest, AnUnsignedDownloadIsSetAsideAndTheNextCheckDownloadsItAgain) {
    const std::optional<std::string> installer = ReadFile(InstallerProbe(Signing::Unsigned));
    ASSERT_TRUE(installer);
    m_update.SetOffer("OVSQU", Offering(kNewQuenta, 2, "\n", *installer));
    TitledWindow caller("Tradora");
    const std::string downloaded = m_quenta + "OVTUPTMP\\OVSQU09080102b2.exe";
    for (int run = 1; run <= 2; ++run) {
        m_notice.refused.clear();
        const size_t earlierChunks = ChunkOffsets().size();
        UpdateFlow flow = Flow(Arguments());
        ASSERT_EQ(flow.Check(), UpdateFlow::Next::InstallerStep) << "run " << run;
        ASSERT_GT(ChunkOffsets().size(), earlierChunks);
        EXPECT_EQ(ChunkOffsets()[earlierChunks], 0) << "run " << run << " downloads from the start";
        EXPECT_EQ(ReadFile(downloaded), installer);
        flow.InstallerStep();
        EXPECT_EQ(m_notice.refused.size(), 1u) << "run " << run;
        EXPECT_FALSE(FileExists(downloaded)) << "run " << run;
        EXPECT_EQ(ReadFile(downloaded + ".untrusted"), installer) << "run " << run;
        Sleep(300);
        EXPECT_FALSE(FileExists(downloaded + ".ran")) << "run " << run;
        EXPECT_FALSE(FileExists(downloaded + ".untrusted.ran")) << "run " << run;
    }
    // Both runs download every chunk: for a 2500-byte installer that is 2 × ((2500 + 999) / 1000)
    // = 2 × 3 = 6 chunk requests.
    EXPECT_EQ(m_update.RequestsOfType(kChunkRequestRecord).size(),
              2 * ((installer->size() + 999) / 1000));
}

TEST_F(UpdateExchangeTest, ARefusedInstallerThatCannotTakeItsNameIsStillToldOnce) {
    TitledWindow caller("Tradora");
    m_notice.result = 2;  // "立即更新" whenever asked
    const std::string folder = Folder("Refused");
    const std::string pending = folder + "OVTUPTMP\\OVSQU09072301b2.exe";
    // Runs one check in the refused folder and returns how many refusals it told of, checking each
    // time that nothing ran and nobody was asked.
    const auto check = [&] {
        m_notice.refused.clear();
        m_notice.shown.clear();
        Flow({"Tradora", "Quenta", "OVSQU", "090723", "01", "b", folder}).Check();
        Sleep(300);
        EXPECT_FALSE(FileExists(pending + ".ran")) << "a refused installer ran";
        EXPECT_TRUE(m_notice.shown.empty()) << "someone was asked to run it";
        return m_notice.refused.size();
    };

    // A folder stands at ".untrusted": the next name is taken.
    PlaceInstallerProbe(pending, Signing::Unsigned);
    // A directory already holds the ".untrusted" name, so the installer is set aside as
    // ".untrusted2".
    ASSERT_TRUE(CreateDirectoryW(platform::win::Widen(pending + ".untrusted").c_str(), nullptr));
    EXPECT_EQ(check(), 1u);
    EXPECT_FALSE(FileExists(pending));
    EXPECT_TRUE(FileExists(pending + ".untrusted2"));
    EXPECT_EQ(check(), 0u) << "told again";

    // Another program holds the installer: no name can be taken, a marker
    // names it, and the next checks pass over it without telling again.
    PlaceInstallerProbe(pending, Signing::Unsigned);
    {
        // The handle shares only reading, so the flow cannot rename the file. A ".refused" marker
        // is left instead and keeps later checks quiet, even after the handle is closed (489).
        const platform::win::UniqueFile held(
            CreateFileW(platform::win::Widen(pending).c_str(), GENERIC_READ, FILE_SHARE_READ,
                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(held);
        EXPECT_EQ(check(), 1u);
        EXPECT_TRUE(FileExists(pending));
        EXPECT_TRUE(FileExists(pending + ".refused"));
        EXPECT_EQ(check(), 0u) << "told again";
        EXPECT_EQ(check(), 0u) << "told again";
        EXPECT_TRUE(FileExists(pending));
    }
    EXPECT_EQ(check(), 0u) << "told again once the file is free";

    // Another file under that name (a new download) is checked again.
    const std::optional<std::string> probe = ReadFile(InstallerProbe(Signing::Unsigned));
    ASSERT_TRUE(probe);
    // New bytes under the same name make the flow check the file again: it is told once more, the
    // marker goes, and ".untrusted2" then holds the new bytes.
    WriteFile(pending, *probe + "another build");
    EXPECT_EQ(check(), 1u);
    EXPECT_FALSE(FileExists(pending + ".refused"));
    EXPECT_EQ(ReadFile(pending + ".untrusted2"), *probe + "another build");
    RemoveFolder(folder);
}

TEST_F(UpdateExchangeTest, HostileRepliesWriteNothing) {
    // The offered fields look like path parts. The flow ends without asking for a single chunk.
    m_update.SetOffer("OVTUP", Offering({"..", "\\..\\x", "", ""}, 2, Big5("x\n"), "MZ"));
    UpdateFlow parent = Flow(Arguments(), 800);
    EXPECT_EQ(parent.Check(), UpdateFlow::Next::End);
    EXPECT_TRUE(m_update.RequestsOfType(kChunkRequestRecord).empty());

    // A valid offer answered by refused chunks, then by one that never completes.
    ScriptedUpdateService::Offer offer = Offering(kNewUpdater, 2, Big5("x\n"), "MZ");
    // These replies take the place of the real chunks: one names another build, one states a
    // negative length, and one states more bytes than it carries. Only one chunk request goes out,
    // nothing is written in either download folder or at the root, and each flow makes just its
    // OVTUP query.
    offer.Instead = {ChunkRecord(kNewQuenta, 1, "another build"),
                     ChunkRecordStating(kNewUpdater, 1, -1, "negative"),
                     ChunkRecordStating(kNewUpdater, 1, 900, "more stated than sent")};
    m_update.SetOffer("OVTUP", offer);
    UpdateFlow hostile = Flow(Arguments(), 800);
    EXPECT_EQ(hostile.Check(), UpdateFlow::Next::End);
    EXPECT_EQ(m_update.RequestsOfType(kChunkRequestRecord).size(), 1u);
    EXPECT_TRUE(FolderIsEmpty(m_tools + "OVTUPTMP"));
    EXPECT_TRUE(FolderIsEmpty(m_quenta + "OVTUPTMP"));
    EXPECT_FALSE(FileExists(Root() + "x")) << "nothing outside the download folders";
    EXPECT_EQ(m_update.Queried(), (std::vector<std::string>{"OVTUP", "OVTUP"}));
}

// ---- the usage report ------------------------------------------------------

class UsageReportTest : public UpdaterTest {
protected:
    // The queue file lives in this tools folder, and each test starts with none.
    void SetUp() override {
        UpdaterTest::SetUp();
        m_tools = Folder("Tools");
    }
    // Points the updater's service slot 1 at the scripted usage service's port.
    void Point(const ScriptedUsageService& usage) { PointAt(1, usage.Port()); }
    std::string QueueFile() const { return m_tools + "UpdateTools.ini"; }

    std::string m_tools;
};

// Two offline runs are counted in one section of the queue, keyed by the full service id, as
// "D=2".
TEST_F(UsageReportTest, OfflineRunsAreQueuedAndTheNextOnlineRunReportsThem) {
    const ProgramGroup quenta{{"OVSQUXYZ", "090723", "01", "b"}, "C:\\Quenta\\"};
    {
        ScriptedUsageService offline(false);
        Point(offline);
        RunUsageReport({quenta}, kUpdaterVersion, m_tools);
        RunUsageReport({quenta}, kUpdaterVersion, m_tools);
        EXPECT_TRUE(offline.Reports(0).empty());
    }
    const std::optional<std::string> queued = ReadFile(QueueFile());
    ASSERT_TRUE(queued);
    EXPECT_NE(queued->find("[OVSQUXYZ]"), std::string::npos) << *queued;
    EXPECT_NE(queued->find("D=2"), std::string::npos) << *queued;

    ScriptedUsageService online(true);
    Point(online);
    // One online run sends the queued count first, then its own run, and deletes the queue.
    RunUsageReport({quenta}, kUpdaterVersion, m_tools);
    const std::vector<Record> reports = online.Reports(2);
    ASSERT_EQ(reports.size(), 2u);
    const VersionFields cut{"OVSQU", "090723", "01", "b"};
    EXPECT_EQ(ReadUsageReport(reports[0]), (UsageReport{kUpdaterVersion, "KEY-0042", cut, 2}))
        << "the queued runs first, with their ServiceId cut to five";
    EXPECT_EQ(ReadUsageReport(reports[1]), (UsageReport{kUpdaterVersion, "KEY-0042", cut, 1}));
    EXPECT_FALSE(FileExists(QueueFile()));
    EXPECT_EQ(online.Requests().front(), Bytes("1"));
}

// A run queued after the queue was deleted (by the flush of this or another
// updater, once it had reported the runs) starts a new queue: the system's
// cached copy of the deleted file must not bring the reported runs back to
// be reported a second time.
TEST_F(UsageReportTest, ADeletedQueueIsNotReportedAgain) {
    // The run queued after the Remove must start a fresh queue holding only Dorvel's single run.
    const ProgramGroup quenta{{"OVSQU", "090723", "01", "b"}, "C:\\Quenta\\"};
    const ProgramGroup dorvel{{"OVTDV", "090723", "01", "b"}, "C:\\Dorvel\\"};
    {
        ScriptedUsageService offline(false);
        Point(offline);
        RunUsageReport({quenta}, kUpdaterVersion, m_tools);
        ASSERT_TRUE(WinUsageQueueFile(QueueFile()).Remove());
        RunUsageReport({dorvel}, kUpdaterVersion, m_tools);
    }
    EXPECT_EQ(ReadUsageQueue(WinUsageQueueFile(QueueFile())),
              (std::vector<QueuedUsage>{{"OVTDV", dorvel.Version, 1}}));

    // The online flush sends Dorvel's queued run before the current Quenta run, each with one run.
    ScriptedUsageService online(true);
    Point(online);
    RunUsageReport({quenta}, kUpdaterVersion, m_tools);
    const std::vector<Record> reports = online.Reports(2);
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(ReadUsageReport(reports[0]).Program, dorvel.Version) << "the queued run first";
    EXPECT_EQ(ReadUsageReport(reports[0]).Runs, 1);
    EXPECT_EQ(ReadUsageReport(reports[1]).Program, quenta.Version);
    EXPECT_EQ(ReadUsageReport(reports[1]).Runs, 1);
    EXPECT_FALSE(FileExists(QueueFile()));
}

// Online and with no queue, each group is reported once in argument order, and no queue file is
// written.
TEST_F(UsageReportTest, EveryGroupIsReportedOnceWithoutAQueue) {
    ScriptedUsageService online(true);
    Point(online);
    RunUsageReport(
        {{{"OVTDV", "090723", "01", "b"}, "C:\\D\\"}, {{"OVSQU", "090724", "02", "c"}, "C:\\Q\\"}},
        kUpdaterVersion, m_tools);
    const std::vector<Record> reports = online.Reports(2);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(ReadUsageReport(reports[0]).Program, (VersionFields{"OVTDV", "090723", "01", "b"}));
    EXPECT_EQ(ReadUsageReport(reports[1]).Program, (VersionFields{"OVSQU", "090724", "02", "c"}));
    EXPECT_FALSE(FileExists(QueueFile()));
}

}  // namespace
}  // namespace updater
