// Arbitrary bytes as a note's draft file, decoded and read from the drafts
// folder as the next start reads it. The contract: a draft accepted is no
// larger than the limit, begins with the format's header, names a real
// day, is a new note when it was never stored, holds valid UTF-8 text and
// writes back to a file that reads the same; in the folder, a file that
// is no draft is set aside byte for byte under another name, a draft is
// read as the decoder reads it, and no file is lost.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "planner/notes/NoteDrafts.h"
#include "planner/notestore/NoteFiles.h"
#include "planner/notestore/NoteKey.h"
#include "platform/db/FileOps.h"
#include "platform/db/tests/TempFolder.h"
#include "platform/fuzz/FuzzCheck.h"
#include "platform/text/Big5.h"

namespace {

namespace fs = std::filesystem;
using namespace planner::notes;
using platform::db::testing::TempFolder;

bool IsValidUtf8(const std::string& text) {
    std::string back;
    for (const char32_t c : platform::text::DecodeUtf8(text)) back += platform::text::Utf8Of(c);
    return back == text;
}

void CheckDraft(const NoteDraft& draft, std::string_view bytes) {
    ORV_FUZZ_CHECK(bytes.size() <= kMaxDraftFileBytes);
    ORV_FUZZ_CHECK(bytes.starts_with(std::string(kDraftHeader) + "\n"));
    const auto& note = draft.Note;
    ORV_FUZZ_CHECK(notestore::IsNoteDay(note.Build_year, note.Build_month, note.Build_day));
    ORV_FUZZ_CHECK(note.Build_ID >= 0);
    if (note.Build_ID == 0) ORV_FUZZ_CHECK(draft.IsNewNote);
    for (const std::string* text : {&note.Content, &note.Photo_Name, &note.Alarm_Type,
                                    &draft.SoundName, &draft.SoundSource, &draft.PhotoSource})
        ORV_FUZZ_CHECK(IsValidUtf8(*text));
    const std::string written = EncodeNoteDraft(draft);
    const auto again = DecodeNoteDraft(written);
    ORV_FUZZ_CHECK(again.has_value());
    ORV_FUZZ_CHECK(EncodeNoteDraft(*again) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto decoded = DecodeNoteDraft(bytes);
    if (decoded) CheckDraft(*decoded, bytes);

    // The drafts folder of a start: this file beside a sound draft, which
    // comes after it in name order.
    static const TempFolder program;
    const std::string folder = DraftsFolder(program.Path());
    std::error_code ignored;
    fs::remove_all(platform::db::PathFromUtf8(folder), ignored);
    fs::create_directories(platform::db::PathFromUtf8(folder));
    NoteDraft sound;
    sound.Note.Build_year = 2026;
    sound.Note.Build_month = 9;
    sound.Note.Build_day = 9;
    sound.IsNewNote = true;
    sound.Note.Content = "記事";
    const std::string soundPath = notestore::JoinPath(folder, "2026_9_9_0-1.draft");
    const std::string fuzzedPath = notestore::JoinPath(folder, "2026_1_1_1-1.draft");
    TempFolder::WriteFile(soundPath, EncodeNoteDraft(sound));
    TempFolder::WriteFile(fuzzedPath, bytes);

    const FoundDrafts found = ReadNoteDrafts(folder);
    ORV_FUZZ_CHECK(found.Drafts.size() == (decoded ? 2u : 1u));
    ORV_FUZZ_CHECK(found.Drafts.back().Path == soundPath);
    if (decoded) {
        ORV_FUZZ_CHECK(found.Drafts.front().Path == fuzzedPath);
        ORV_FUZZ_CHECK(EncodeNoteDraft(found.Drafts.front().Draft) == EncodeNoteDraft(*decoded));
        ORV_FUZZ_CHECK(found.SetAside.empty());
    } else {
        ORV_FUZZ_CHECK(found.SetAside.size() == 1);
        ORV_FUZZ_CHECK(!platform::db::FileExists(fuzzedPath));
        ORV_FUZZ_CHECK(TempFolder::ReadFile(found.SetAside.front()) == bytes);
    }
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(platform::db::PathFromUtf8(folder))) {
        (void)entry;
        ++files;
    }
    ORV_FUZZ_CHECK(files == 2);
    return 0;
}
