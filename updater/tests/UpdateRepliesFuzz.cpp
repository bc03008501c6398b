// Arbitrary bytes as what the update service's connection delivers: blocks
// framed into replies, each parsed and handled against download files in
// memory. Input: blocks of a 16-bit little-endian length and its bytes.
// The contract: replies no longer than a reply may be, a chunk's data
// inside its record, an offer's kind 0..2 and message valid UTF-8, and the
// handler writing only files named by letters and digits inside the
// download folder, never more bytes than arrived, and asking for the next
// chunk from the size of the file it writes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/fuzz/FuzzCheck.h"
#include "platform/text/Big5.h"
#include "suite/net/ReplyAssembler.h"
#include "updater/UpdateRecords.h"
#include "updater/UpdateReplies.h"
#include "updater/tests/CoreSupport.h"

namespace {

using namespace updater;

constexpr char kFolder[] = "C:\\Upd\\";
const std::string kDownloads = std::string(kFolder) + "OVTUPTMP\\";

bool IsValidUtf8(const std::string& text) {
    std::string back;
    for (char32_t c : platform::text::DecodeUtf8(text)) back += platform::text::Utf8Of(c);
    return back == text;
}

void CheckParsers(RecordView reply) {
    ORV_FUZZ_CHECK(!reply.empty() && reply.size() <= kMaxUpdateReply);
    if (const auto offer = ParseOffer(reply)) {
        ORV_FUZZ_CHECK(reply[0] == kOfferReply);
        ORV_FUZZ_CHECK(static_cast<int>(offer->Kind) <= 2);
        ORV_FUZZ_CHECK(IsValidUtf8(offer->Message));
    }
    if (const auto chunk = ParseChunk(reply)) {
        ORV_FUZZ_CHECK(reply[0] == kChunkReply);
        ORV_FUZZ_CHECK(chunk->Data.size() <= size_t(kMostChunkBytes));
        ORV_FUZZ_CHECK(chunk->Data.empty() ||
                       (chunk->Data.data() >= reply.data() + kChunkHeaderSize &&
                        chunk->Data.data() + chunk->Data.size() <= reply.data() + reply.size()));
    }
}

// Inside the download folder, one name of letters and digits with at most
// an extension.
bool IsDownloadPath(const std::string& path) {
    if (path.compare(0, kDownloads.size(), kDownloads) != 0) return false;
    const std::string name = path.substr(kDownloads.size());
    const size_t dot = name.find('.');
    const std::string stem = name.substr(0, dot);
    return !stem.empty() && std::all_of(stem.begin(), stem.end(), [](unsigned char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    }) && (dot == std::string::npos || name.find_first_of("\\/:", dot) == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    testing::MemoryFiles files;
    testing::RecordingChannel channel;
    UpdateReplyHandler handler(files);
    handler.BeginQuery(kFolder);
    const UpdateReplyFramer framer;
    suite::net::ReplyAssembler assembler(framer);

    size_t arrived = 0;
    size_t at = 0;
    while (at + 2 <= size) {
        const size_t stated = data[at] | size_t(data[at + 1]) << 8;
        at += 2;
        const size_t length = std::min(stated, size - at);
        arrived += length;
        assembler.Feed(RecordView(data + at, length), [&](RecordView reply) {
            CheckParsers(reply);
            const size_t asked = channel.requests.size();
            handler.HandleUpdateReply(reply, channel);
            for (size_t i = asked; i < channel.requests.size(); ++i) {
                const auto& request = channel.requests[i];
                ORV_FUZZ_CHECK(request.TimeoutMs == kChunkTimeoutMs);
                // The offset is the size of the offered build's file.
                const std::string stem = request.Offered.Joined();
                bool matches = request.Offset == 0;
                for (const auto& [path, bytes] : files.files)
                    if (path == kDownloads + stem) matches = bytes.size() == size_t(request.Offset);
                ORV_FUZZ_CHECK(matches);
            }
        });
        at += length;
    }

    size_t written = 0;
    for (const auto& [path, bytes] : files.files) {
        ORV_FUZZ_CHECK(IsDownloadPath(path));
        written += bytes.size();
    }
    ORV_FUZZ_CHECK(written <= arrived);
    const UpdateState state = handler.State();
    ORV_FUZZ_CHECK(state.InstallerKind >= 0 && state.InstallerKind <= 2);
    ORV_FUZZ_CHECK(IsValidUtf8(state.InstallerMessage));
    if (state.DownloadCompleted) {
        ORV_FUZZ_CHECK(files.files.count(state.InstallerPath) == 1);
        ORV_FUZZ_CHECK(!state.KeepChecking);
    }
    return 0;
}
