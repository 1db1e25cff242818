// Build-time tool: compresses every file below the web client's build
// folder with brotli into a sorted table compiled into the host, and
// decodes the default window icon into 32x32 RGBA.
//
//   generate_assets <out.cpp> <dist dir> <icon.png>
#include <brotli/encode.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "shell/gptr.hpp"

namespace fs = std::filesystem;

namespace {

struct File {
    std::string key;
    fs::path path;
    std::string plain;
    std::string compressed;
};

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string compress(const std::string& plain) {
    std::string out(BrotliEncoderMaxCompressedSize(plain.size()) + 16, '\0');
    std::size_t size = out.size();
    if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, plain.size(),
                               reinterpret_cast<const uint8_t*>(plain.data()), &size, reinterpret_cast<uint8_t*>(out.data())))
        throw std::runtime_error("brotli compression failed");
    out.resize(size);
    return out;
}

// Octal escapes keep the generated source quick to compile.
void write_literal(std::ostream& out, const std::string& bytes) {
    out << '"';
    std::size_t column = 0;
    for (unsigned char c : bytes) {
        if (column > 100) {
            out << "\"\n\"";
            column = 0;
        }
        if (c == '"' || c == '\\') {
            out << '\\' << c;
            column += 2;
        } else if (c >= 32 && c < 127 && c != '?') {
            out << c;
            ++column;
        } else {
            out << '\\' << static_cast<char>('0' + (c >> 6)) << static_cast<char>('0' + ((c >> 3) & 7)) << static_cast<char>('0' + (c & 7));
            column += 4;
        }
    }
    out << '"';
}

std::vector<File> collect(const fs::path& root) {
    std::vector<File> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) {
            std::string key = "/";
            key += fs::relative(entry.path(), root).generic_string();
            files.push_back({std::move(key), entry.path(), {}, {}});
        }
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.key < b.key; });
    return files;
}

void compress_all(std::vector<File>& files) {
    std::atomic<std::size_t> next{0};
    std::vector<std::jthread> workers;
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
        workers.emplace_back([&] {
            for (std::size_t k; (k = next++) < files.size();) {
                files[k].plain = read_file(files[k].path);
                files[k].compressed = compress(files[k].plain);
            }
        });
}

std::string icon_rgba(const char* path) {
    GError* raw = nullptr;
    shell::GObjectPtr<GdkPixbuf> loaded(gdk_pixbuf_new_from_file(path, &raw));
    shell::GErrorPtr error(raw);
    if (!loaded) throw std::runtime_error(std::string("cannot read the window icon: ") + error->message);
    shell::GObjectPtr<GdkPixbuf> rgba(gdk_pixbuf_get_has_alpha(loaded.get()) ? GDK_PIXBUF(g_object_ref(loaded.get()))
                                                                             : gdk_pixbuf_add_alpha(loaded.get(), FALSE, 0, 0, 0));
    const int width = gdk_pixbuf_get_width(rgba.get()), height = gdk_pixbuf_get_height(rgba.get());
    if (width != 32 || height != 32 || gdk_pixbuf_get_bits_per_sample(rgba.get()) != 8)
        throw std::runtime_error("the window icon must be a 32x32 PNG with 8-bit channels");
    std::string pixels;
    const int stride = gdk_pixbuf_get_rowstride(rgba.get());
    const guchar* data = gdk_pixbuf_read_pixels(rgba.get());
    for (int y = 0; y < height; ++y) pixels.append(reinterpret_cast<const char*>(data + y * stride), width * 4);
    return pixels;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: generate_assets <out.cpp> <dist dir> <icon.png>\n";
        return 2;
    }
    try {
        auto files = collect(argv[2]);
        compress_all(files);
        const std::string icon = icon_rgba(argv[3]);
        std::ostringstream out;
        out << "// Generated from " << argv[2] << "; do not edit.\n#include \"host/embedded.hpp\"\n\n"
            << "namespace host {\n\nnamespace {\n\n";
        for (std::size_t i = 0; i < files.size(); ++i) {
            out << "constexpr char data_" << i << "[] = ";
            write_literal(out, files[i].compressed);
            out << ";\n";
        }
        out << "\nconstexpr shell::assets::Entry entries[] = {\n";
        for (std::size_t i = 0; i < files.size(); ++i) {
            out << "    {";
            write_literal(out, files[i].key);
            out << ", {data_" << i << ", " << files[i].compressed.size() << "}, " << files[i].plain.size() << "},\n";
        }
        out << "};\n\nconstexpr char icon_pixels[] = ";
        write_literal(out, icon);
        out << ";\n\n}  // namespace\n\n"
            << "std::span<const shell::assets::Entry> embedded_assets() { return entries; }\n\n"
            << "shell::Icon embedded_window_icon() { return {32, 32, {icon_pixels, " << icon.size() << "}}; }\n\n"
            << "}  // namespace host\n";
        std::ofstream(argv[1], std::ios::binary) << out.str();
    } catch (const std::exception& e) {
        std::cerr << "generate_assets: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
