/*
 * Draws an SVG file into a Cairo surface with librsvg and converts the result to straight-alpha
 * RGBA bytes. RasterizeSvg checks the size first, has ReadWhole load the file under its own
 * limits, then parses, renders and copies pixel by pixel. Each failure fills in the error text and
 * returns nullopt. The library objects are plain C handles, so every path has to release what it
 * has created so far.
 */
#include "engine/ui/svg_rasterizer.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <cairo.h>
#include <librsvg/rsvg.h>

namespace Engine::UI {

namespace {
constexpr int kMaxSide = 4096;
constexpr std::uintmax_t kMaxFileBytes = 4u << 20;  // UI art is a few kilobytes; anything larger is a wrong file

/// Reads a regular file whole (no links followed into special files: a pipe or a folder is refused).
std::optional<std::string> ReadWhole(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    // status() follows links, so the checks below judge the link's target: a link to an ordinary
    // file passes, one to a pipe does not.
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = path.string() + ": no such file";
        return std::nullopt;
    }
    // Checked before opening, since opening a pipe can block until something writes to it.
    if (!std::filesystem::is_regular_file(status)) {
        error = path.string() + ": not a regular file";
        return std::nullopt;
    }
    // The size is asked for before reading, so an oversized file is refused without being loaded.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxFileBytes) {
        error = path.string() + ": " + (ec ? ec.message() : "larger than 4 MiB, not UI art");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": cannot be opened";
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = path.string() + ": read failed";
        return std::nullopt;
    }
    return bytes;
}
}  // namespace

std::optional<RgbaPicture> RasterizeSvg(const std::filesystem::path& path, int width, int height, std::string& error) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        error = path.string() + ": cannot draw at " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels (1..4096 each)";
        return std::nullopt;
    }
    const auto bytes = ReadWhole(path, error);
    if (!bytes) return std::nullopt;
    // GLib expects the error pointer to be null before a call; a call that fails may set it, and
    // the message is then ours to free.
    GError* gerror = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes->data()), bytes->size(), &gerror);
    if (!handle) {
        error = path.string() + ": not valid SVG: " + (gerror ? gerror->message : "unknown reason");
        if (gerror) g_error_free(gerror);
        return std::nullopt;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &gerror) != FALSE;
    // The context and the handle are done with whether drawing worked or not; the surface stays
    // because it holds the pixels.
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!drawn) {
        error = path.string() + ": cannot be drawn: " + (gerror ? gerror->message : "unknown reason");
        if (gerror) g_error_free(gerror);
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    // Cairo requires a flush before its pixel memory is read directly.
    cairo_surface_flush(surface);
    // Cairo keeps premultiplied alpha in native-endian 32-bit words (B, G, R, A bytes on little-endian machines).
    RgbaPicture picture{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Cairo chooses the row length in bytes, which may exceed width * 4, so rows are found by
    // stride.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t argb = row[x];
            const uint32_t a = argb >> 24;
            uint8_t* out = &picture.pixels[(static_cast<size_t>(y) * width + x) * 4];
            for (int c = 0; c < 3; ++c) {
                // Shifts of 16, 8 and 0 pick red, green and blue out of the word, whatever the
                // machine's byte order.
                const uint32_t premultiplied = (argb >> (16 - 8 * c)) & 0xFF;
                // Divides the alpha back out, with a / 2 added to round to nearest: 64 at alpha
                // 128 gives (16320 + 64) / 128 = 128. Zero alpha would divide by zero, so such
                // pixels become black.
                out[c] = static_cast<uint8_t>(a ? std::min<uint32_t>(255, (premultiplied * 255 + a / 2) / a) : 0);
            }
            out[3] = static_cast<uint8_t>(a);
        }
    }
    cairo_surface_destroy(surface);
    return picture;
}

}  // namespace Engine::UI
