// libjpeg reports a fatal error by calling error_exit, which must not
// return; it jumps back with longjmp. The functions that hold the setjmp
// keep only plain C data in their frames and reach C++ objects through
// pointers, so the jump skips no destructor.
#include "platform/image/JpegDecode.h"

// clang-format off
#include <cstdio>  // jpeglib.h uses FILE without including it
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <csetjmp>
#include <cstdlib>
#include <exception>

namespace platform::image {

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    jmp_buf jump;
    JpegResult failure;  // what a jump back means
};

[[noreturn]] void JumpOnError(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    // libjpeg's own limit on working memory reads as a picture too large.
    if (errors->base.msg_code == JERR_OUT_OF_MEMORY ||
        errors->base.msg_code == JERR_NO_BACKING_STORE)
        errors->failure = JpegResult::TooLarge;
    longjmp(errors->jump, 1);
}

void IgnoreMessage(j_common_ptr) {}  // warnings about damaged data stay quiet

void UseErrorManager(ErrorManager& errors) {
    jpeg_std_error(&errors.base);
    errors.base.error_exit = JumpOnError;
    errors.base.output_message = IgnoreMessage;
    errors.failure = JpegResult::Broken;
}

// Called by libjpeg as it reads; a progressive file consumes its scans
// inside jpeg_start_decompress, so the count stops it there.
void LimitScans(j_common_ptr info) {
    if (!info->is_decompressor) return;
    const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > kMostJpegScans) {
        auto* errors = reinterpret_cast<ErrorManager*>(info->err);
        errors->failure = JpegResult::TooManyScans;
        longjmp(errors->jump, 1);
    }
}

JpegResult Finish(jpeg_decompress_struct* info, JpegResult result) {
    jpeg_destroy_decompress(info);
    return result;
}

}  // namespace

int CoveringEighths(uint32_t width, uint32_t height, CoverSize cover) {
    const auto scaled = [](uint32_t side, int eighths) {
        return (uint64_t{side} * static_cast<uint64_t>(eighths) + 7) / 8;
    };
    if (cover.Width == 0 && cover.Height == 0) return 8;  // the whole picture asked for
    for (int eighths = 1; eighths < 8; ++eighths)
        if (scaled(width, eighths) >= cover.Width && scaled(height, eighths) >= cover.Height)
            return eighths;
    return 8;
}

JpegResult DecodeJpeg(const uint8_t* data, size_t size, const PixelTarget& target) {
    return DecodeJpeg(data, size, target, CoverSize{});
}

JpegResult DecodeJpeg(const uint8_t* data, size_t size, const PixelTarget& target, CoverSize cover,
                      PictureSize* wholeSize) {
    if (!data || size == 0 || size > 0xFFFFFFFFu) return JpegResult::Broken;
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    jpeg_progress_mgr progress{};
    UseErrorManager(errors);
    info.err = &errors.base;
    if (setjmp(errors.jump)) return Finish(&info, errors.failure);
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = static_cast<long>(kMostJpegWorkingBytes);
    progress.progress_monitor = LimitScans;
    info.progress = &progress;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (wholeSize) *wholeSize = {info.image_width, info.image_height};
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK)
        return Finish(&info, JpegResult::Unsupported);
    // From the header, before libjpeg allocates for the picture.
    if (info.image_width == 0 || info.image_height == 0 ||
        uint64_t(info.image_width) * info.image_height > kMostPicturePixels)
        return Finish(&info, JpegResult::TooLarge);
    info.out_color_space = JCS_EXT_BGRX;
    if (cover.Width != 0 || cover.Height != 0) {
        info.scale_num =
            static_cast<unsigned int>(CoveringEighths(info.image_width, info.image_height, cover));
        info.scale_denom = 8;
    }
    jpeg_start_decompress(&info);
    if (info.output_width == 0 || info.output_height == 0 || info.output_components != 4 ||
        uint64_t(info.output_width) * info.output_height > kMostPicturePixels)
        return Finish(&info, JpegResult::TooLarge);
    uint32_t* pixels = nullptr;
    try {
        pixels = target(info.output_width, info.output_height);
    } catch (const std::exception&) {  // bad_alloc: the picture is refused like a null
    }
    if (!pixels) return Finish(&info, JpegResult::NoMemory);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row =
            reinterpret_cast<JSAMPROW>(pixels + size_t(info.output_scanline) * info.output_width);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return Finish(&info, JpegResult::Decoded);
}

std::optional<Pixels> DecodeJpeg(const uint8_t* data, size_t size, CoverSize cover) {
    Pixels pixels;
    const JpegResult result = DecodeJpeg(
        data, size,
        [&](uint32_t width, uint32_t height) {
            pixels.Width = width;
            pixels.Height = height;
            pixels.Data.assign(size_t(width) * height, 0);
            return pixels.Data.data();
        },
        cover);
    if (result != JpegResult::Decoded) return std::nullopt;
    return pixels;
}

namespace {

bool WriteJpeg(const uint32_t* pixels, uint32_t width, uint32_t height, int quality,
               unsigned char** output, unsigned long* outputSize) {
    jpeg_compress_struct info{};
    ErrorManager errors{};
    UseErrorManager(errors);
    info.err = &errors.base;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, output, outputSize);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(
            const_cast<uint32_t*>(pixels + size_t(info.next_scanline) * width));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

std::vector<uint8_t> EncodeJpeg(const uint32_t* pixels, uint32_t width, uint32_t height,
                                int quality) {
    if (!pixels || width == 0 || height == 0 || quality < 1 || quality > 100) return {};
    unsigned char* output = nullptr;
    unsigned long outputSize = 0;
    const bool written = WriteJpeg(pixels, width, height, quality, &output, &outputSize);
    std::vector<uint8_t> result;
    if (written && output) result.assign(output, output + outputSize);
    std::free(output);  // libjpeg's memory destination allocates with malloc
    return result;
}

}  // namespace platform::image
