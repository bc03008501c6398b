// updater_download_child.exe "<update folder>": downloads the payload of
// DownloadPayload.h as the updater does (UpdateReplyHandler over the
// updater's own files), the service's replies made in-process, chunk by
// chunk, resuming a partial file. The download kill test ends it at random
// moments. Exit code 0 once the installer has its name.
#include <algorithm>
#include <optional>
#include <string>

#include "platform/win/WideText.h"
#include "updater/UpdateReplies.h"
#include "updater/WinFiles.h"
#include "updater/tests/CoreSupport.h"
#include "updater/tests/DownloadPayload.h"

namespace {

using namespace updater;

// Answers each chunk request at once with the payload from that offset.
class PayloadChannel final : public UpdateChannel {
public:
    void RequestChunk(const VersionFields&, int32_t offset, uint32_t) override { next = offset; }
    void SetReplyReceived() override {}
    std::optional<int32_t> next;
};

}  // namespace

int wmain(int argc, wchar_t** argv);

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 2;
    WinDownloadFiles files;
    UpdateReplyHandler handler(files);
    handler.BeginQuery(platform::win::Narrow(argv[1]) + "\\");
    PayloadChannel channel;
    handler.HandleUpdateReply(testing::OfferRecord(testing::kNewQuentaBuild, 2, "new\n"), channel);
    while (channel.next) {
        const size_t offset = static_cast<size_t>(*channel.next);
        channel.next.reset();
        if (offset > testing::kPayloadSize) return 3;
        const size_t length = std::min(testing::kPayloadChunk, testing::kPayloadSize - offset);
        const int status = offset + length == testing::kPayloadSize ? 1 : 0;
        handler.HandleUpdateReply(testing::ChunkRecord(testing::kNewQuentaBuild, status,
                                                       testing::PayloadBytes(offset, length)),
                                  channel);
    }
    return handler.State().DownloadCompleted ? 0 : 1;
}
