// JPEG decoding and encoding with libjpeg. libjpeg reports a fatal error by
// calling error_exit, which must not return; it jumps back with longjmp. The
// functions that hold the setjmp keep only plain C data in their frames and
// reach C++ objects through pointers, so the jump skips no destructor.
#include <windows.h>

// clang-format off
#include <cstdio>  // jpeglib.h uses FILE without including it
#include <jpeglib.h>
// clang-format on

#include <csetjmp>
#include <cstdlib>

#include "platform/ui/Picture.h"
#include "platform/win/UniqueHandle.h"
#include "platform/win/WideText.h"

namespace platform::ui {

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    jmp_buf jump;
};

[[noreturn]] void JumpOnError(j_common_ptr info) {
    longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void IgnoreMessage(j_common_ptr) {}  // warnings about damaged data stay quiet

void UseErrorManager(ErrorManager& errors) {
    jpeg_std_error(&errors.base);
    errors.base.error_exit = JumpOnError;
    errors.base.output_message = IgnoreMessage;
}

// The largest picture side we decode: beyond it a file is damaged or not a
// photo, and the bitmap would not fit in memory anyway.
constexpr JDIMENSION kMaxSide = 20000;

// Where decoded rows go: a 32-bit picture made once the size is known.
struct DecodeTarget {
    Picture picture;
    uint32_t* pixels = nullptr;
};

uint32_t* MakeTarget(DecodeTarget* target, JDIMENSION width, JDIMENSION height) {
    target->picture = Picture::CreateWithPixels({int(width), int(height)}, target->pixels);
    return target->pixels;
}

bool ReadJpeg(const uint8_t* data, size_t size, DecodeTarget* target) {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    UseErrorManager(errors);
    info.err = &errors.base;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Grey-scale and colour files alike come out as B, G, R, X bytes: the
    // layout of a 32-bit DIB.
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    if (info.output_width == 0 || info.output_height == 0 || info.output_width > kMaxSide ||
        info.output_height > kMaxSide || info.output_components != 4) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    uint32_t* pixels = MakeTarget(target, info.output_width, info.output_height);
    if (!pixels) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row =
            reinterpret_cast<JSAMPROW>(pixels + size_t(info.output_scanline) * info.output_width);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool WriteJpeg(const uint8_t* bgrx, int width, int height, int quality, unsigned char** output,
               unsigned long* outputSize) {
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
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const size_t stride = size_t(width) * 4;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(bgrx + size_t(info.next_scanline) * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

std::optional<Picture> DecodeJpeg(const uint8_t* data, size_t size) {
    if (!data || size == 0 || size > 0xFFFFFFFFu) return std::nullopt;
    DecodeTarget target;
    if (!ReadJpeg(data, size, &target) || target.picture.Empty()) return std::nullopt;
    return std::move(target.picture);
}

std::vector<uint8_t> EncodeJpeg(const Picture& picture, int quality) {
    if (picture.Empty() || quality < 1 || quality > 100) return {};
    const Size size = picture.GetSize();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size.width;
    info.bmiHeader.biHeight = -size.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<uint8_t> pixels(size_t(size.width) * size_t(size.height) * 4);
    {
        win::WindowDC screen(nullptr);
        if (GetDIBits(screen.Get(), picture.Handle(), 0, static_cast<UINT>(size.height),
                      pixels.data(), &info, DIB_RGB_COLORS) != size.height) {
            return {};
        }
    }
    unsigned char* output = nullptr;
    unsigned long outputSize = 0;
    const bool written =
        WriteJpeg(pixels.data(), size.width, size.height, quality, &output, &outputSize);
    std::vector<uint8_t> result;
    if (written && output) result.assign(output, output + outputSize);
    std::free(output);  // libjpeg's memory destination allocates with malloc
    return result;
}

bool SaveJpegFile(const Picture& picture, std::string_view path, int quality) {
    const std::vector<uint8_t> bytes = EncodeJpeg(picture, quality);
    if (bytes.empty()) return false;
    win::UniqueFile file(CreateFileW(win::Widen(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    return WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     nullptr) &&
           written == bytes.size();
}

}  // namespace platform::ui
