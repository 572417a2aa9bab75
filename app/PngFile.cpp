/*
 * Turns RGBA pixels into the bytes of a PNG and writes them to disk. write() checks the sizes and
 * hands over to encode(), which puts a filter byte before each row, wraps the rows in an
 * uncompressed zlib stream and frames the parts as chunks. Each chunk carries its own CRC-32,
 * while the zlib stream ends with an Adler-32 of the raw rows.
 */
#include "app/PngFile.h"

#include <array>
#include <cstdio>

namespace app {

namespace {

// Each entry is the CRC remainder of one byte value, taken lowest bit first. For 128, seven shifts
// bring the bit down to 1 and the eighth yields 0xEDB88320.
std::array<uint32_t, 256> crcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

// The table is built on the first call and reused afterwards.
uint32_t crc32(const uint8_t* data, size_t size) {
    static const std::array<uint32_t, 256> table = crcTable();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        c = table[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

// Highest byte first, as PNG and the Adler-32 need: 1096 goes out as 00 00 04 48.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(v >> shift));
    }
}

// The length counts the data alone, but the CRC also covers the four type letters, so `start` is
// taken after the length is written.
void chunk(std::vector<uint8_t>& out, const char type[5], const std::vector<uint8_t>& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}

// zlib around stored blocks of at most 65535 bytes, with the Adler-32 of the raw bytes.
std::vector<uint8_t> zlibStored(const std::vector<uint8_t>& raw) {
    // Read as one number, the two header bytes must be a multiple of 31: 0x7801 is 30721 = 31 *
    // 991.
    std::vector<uint8_t> out{0x78, 0x01};
    constexpr size_t kBlock = 65535;
    size_t at = 0;
    do {
        // 70000 bytes become a block of 65535 and a last one of 4465. Empty input still gets one
        // final block of length 0, because the loop tests at its end.
        const size_t n = std::min(kBlock, raw.size() - at);
        const bool last = at + n == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<uint8_t>(n & 0xFFu));
        out.push_back(static_cast<uint8_t>(n >> 8));
        // The length is followed by its complement, low byte first: 5 is stored as 05 00 FA FF.
        out.push_back(static_cast<uint8_t>(~n & 0xFFu));
        out.push_back(static_cast<uint8_t>((~n >> 8) & 0xFFu));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                   raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    uint32_t a = 1;
    uint32_t b = 0;
    for (uint8_t byte : raw) {
        // Reducing at every byte keeps both sums below 65521, so each fits its 16-bit half of the
        // checksum.
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    put32(out, (b << 16) | a);
    return out;
}

}  // namespace

// Does not check its input: `rgba` must hold at least width * height * 4 bytes, top row first.
// Bytes beyond that are ignored.
std::vector<uint8_t> PngFile::encode(const std::vector<uint8_t>& rgba, int width, int height) {
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((row + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        const auto from = rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y));
        raw.insert(raw.end(), from, from + static_cast<std::ptrdiff_t>(row));
    }
    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, static_cast<uint32_t>(width));
    put32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", zlibStored(raw));
    chunk(out, "IEND", {});
    return out;
}

bool PngFile::write(const std::string& path, const std::vector<uint8_t>& rgba, int width,
                    int height) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        return false;
    }
    const std::vector<uint8_t> bytes = encode(rgba, width, height);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing flushes buffered bytes and can fail too, so it counts towards the result. It comes
    // first in the condition so the file is closed even after a short write.
    return std::fclose(file) == 0 && written;
}

}  // namespace app
