/*
 * Drives the reply path with arbitrary input and checks only that counts, sizes and prefixes stay
 * in range. The first byte sets the table's channel count, the open channel passed to channel
 * replies and the Big5 cut width. The rest is fed to a reply assembler in chunks whose sizes come
 * from the input, and each complete record is parsed and applied. The whole input is then also
 * read as an encrypted file value, a Big5 text and a title-file count.
 */
#include "messages/tests/ReplyFuzz.h"

#include <string_view>

#include "messages/ReplyHandler.h"
#include "messages/tests/TestSupport.h"
#include "platform/fuzz/FuzzCheck.h"
#include "platform/text/Big5.h"
#include "suite/net/ReplyAssembler.h"

namespace messages::testing {

void RunReplyFuzz(const uint8_t* data, size_t size) {
    // data[0] is read below, so an empty input has nothing to run.
    if (size == 0) return;
    MemoryIni title;
    MemoryIni dataFile;
    ChannelFiles files(title, dataFile);
    ChannelTable table;
    table.ChannelCount = data[0] % (kMaxChannels + 1);

    const QuentaReplyFramer framer;
    suite::net::ReplyAssembler assembler(framer);
    const auto apply = [&](RecordView record) {
        if (const auto hello = ParseHelloReply(record)) {
            HandleHelloReply(table, *hello, files);
            for (int i = 0; i < table.ServerCount; ++i) NeedsRequest(table, i);
        } else if (const auto channel = ParseChannelReply(record)) {
            // The open channel ranges from -1 to 70, one past the last slot.
            HandleChannelReply(table, *channel, data[0] % 72 - 1, files);
        }
        ORV_FUZZ_CHECK(table.ChannelCount >= 0 && table.ChannelCount <= kMaxChannels);
        ORV_FUZZ_CHECK(table.ServerCount >= 0 && table.ServerCount <= kMaxChannels);
    };
    // Blocks as the connection reads them (at most 1,024 bytes): sizes taken
    // from the input itself.
    size_t at = 1;
    while (at < size) {
        // Each chunk is 1 to 1,021 bytes, sized by its own first byte.
        const size_t chunk = std::min<size_t>(size - at, 1 + data[at] * 4);
        assembler.Feed(RecordView(data + at, chunk), apply);
        at += chunk;
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A file value decodes from at most its first 1,024 bytes.
    if (const auto value =
            DecodeFileValue(text, platform::crypto::GenerateLMDKey(kChannelFilePassPhrase)))
        ORV_FUZZ_CHECK(value->size() <= 1024);
    const std::string_view cut = platform::text::CutBig5(text, data[0]);
    ORV_FUZZ_CHECK(cut.size() <= data[0] && text.substr(0, cut.size()) == cut);
    // The raw input is stored as the title file's count value.
    title.Put("QUENTA_C", "QUENTA_C", text);
    if (const auto titles = ReadTitleFile(title))
        ORV_FUZZ_CHECK(!titles->Entries.empty() &&
                       titles->Entries.size() <= static_cast<size_t>(kMaxChannels));
}

}  // namespace messages::testing
