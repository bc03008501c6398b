// Arbitrary bytes as the usage queue "UpdateTools.ini". The contract: every
// entry read is a section of the file with a positive run count and a
// ServiceId of at most five whole characters starting its name; flushing
// removes exactly the entries that went out, and the file with them when
// all did.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "platform/fuzz/FuzzCheck.h"
#include "platform/fuzz/IniText.h"
#include "platform/text/Big5.h"
#include "updater/UsageQueue.h"
#include "updater/tests/CoreSupport.h"

namespace {

bool IsValidUtf8(const std::string& text) {
    std::string back;
    for (char32_t c : platform::text::DecodeUtf8(text)) back += platform::text::Utf8Of(c);
    return back == text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace updater;
    testing::MemoryQueueFile file;
    for (const auto& entry :
         platform::fuzz::ParseIniText({reinterpret_cast<const char*>(data), size}))
        file.Write(entry.Section, entry.Key, entry.Value);

    const std::vector<std::string> sections = file.Sections();
    const std::vector<QueuedUsage> queued = ReadUsageQueue(file);
    ORV_FUZZ_CHECK(queued.size() <= sections.size());
    for (const QueuedUsage& entry : queued) {
        ORV_FUZZ_CHECK(entry.Runs > 0);
        ORV_FUZZ_CHECK(file.Read(entry.Section, "D").has_value());
        const std::string& id = entry.Version.ServiceId;
        ORV_FUZZ_CHECK(entry.Section.compare(0, id.size(), id) == 0);
        // Characters are counted in the UTF-8 the profile functions give;
        // the file reader never hands on anything else.
        if (IsValidUtf8(entry.Section)) {
            ORV_FUZZ_CHECK(platform::text::DecodeUtf8(id).size() ==
                           std::min<size_t>(platform::text::DecodeUtf8(entry.Section).size(), 5));
        }
    }

    // Every other report fails to go out.
    std::set<std::string> kept;
    int sends = 0;
    FlushUsageQueue(file, [&](const QueuedUsage& entry) {
        if (sends++ % 2 == 0) return true;
        kept.insert(entry.Section);
        return false;
    });
    ORV_FUZZ_CHECK(sends == static_cast<int>(queued.size()));
    std::set<std::string> left;
    for (const QueuedUsage& entry : ReadUsageQueue(file)) left.insert(entry.Section);
    ORV_FUZZ_CHECK(left == kept);
    if (kept.empty()) ORV_FUZZ_CHECK(!file.Exists());
    return 0;
}
