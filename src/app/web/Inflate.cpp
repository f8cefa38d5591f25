/*
 * Unpacks a zlib stream into a vector the caller has already sized, and succeeds only when the
 * data fills it exactly and the checksum agrees. Inflate::Zlib checks the header, lets Reader::Run
 * take blocks until one is marked last, then reads the checksum from where the Reader stopped.
 * Compressed blocks build two Huffman tables and pass them to Codes, which writes literals and
 * copies earlier output. Positions carry on between blocks, so a copy may reach into an earlier
 * block.
 */
#include "app/web/Inflate.h"

#include <array>

namespace Zandrel {

namespace {

constexpr int MaxBits = 15;

// Codes takes 257 off a symbol to index this table, then adds extra bits. Symbol 266 gives entry
// 9: base 13 and one extra bit, so 13 or 14.
constexpr std::array<uint16_t, 29> LengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                 15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> LengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> DistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> DistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                   4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                   9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order the code length code's lengths are stored in.
constexpr std::array<uint8_t, 19> LengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                 11, 4,  12, 3, 13, 2, 14, 1, 15};

// A canonical Huffman code: how many codes of each length, and the symbols in code order.
struct Huffman {
    std::array<uint16_t, MaxBits + 1> Count{};
    std::array<uint16_t, 288> Symbol{};

    // False when the lengths over-subscribe the code.
    bool Build(const uint8_t* lengths, int symbols) {
        Count.fill(0);
        for (int s = 0; s < symbols; ++s) {
            ++Count[lengths[s]];
        }
        // left counts the codes still free: each further bit doubles it, and the symbols of that
        // length use it up. Three symbols of length 1 give 2 - 3 = -1 and are refused; codes left
        // over are accepted.
        int left = 1;
        for (int bits = 1; bits <= MaxBits; ++bits) {
            left = (left << 1) - Count[bits];
            if (left < 0) {
                return false;
            }
        }
        // Shorter lengths come first, and equal lengths keep symbol order. Lengths 2, 1, 3, 3 for
        // symbols 0 to 3 give offsets 0, 1, 2 for lengths 1, 2, 3, so Symbol starts 1, 0, 2, 3.
        std::array<uint16_t, MaxBits + 1> offsets{};
        for (int bits = 1; bits < MaxBits; ++bits) {
            offsets[bits + 1] = offsets[bits] + Count[bits];
        }
        for (int s = 0; s < symbols; ++s) {
            if (lengths[s] != 0) {
                Symbol[offsets[lengths[s]]++] = static_cast<uint16_t>(s);
            }
        }
        return true;
    }
};

class Reader {
public:
    Reader(std::string_view data, std::vector<uint8_t>& out) : m_data(data), m_out(out) {}

    bool Run(std::string& error) {
        bool last = false;
        while (!last) {
            last = Bits(1) == 1;
            int type = Bits(2);
            bool ok = type == 0   ? Stored()
                      : type == 1 ? Fixed()
                      : type == 2 ? Dynamic()
                                  : Fail("a block of unknown type");
            // m_broken is tested as well, because Bits answers 0 past the end of the data, and
            // such zeros can decode to an end code that makes a cut-off block seem finished.
            if (!ok || m_broken) {
                error = m_reason ? m_reason : "the compressed data ends early";
                return false;
            }
        }
        if (m_written != m_out.size()) {
            error = "the compressed data holds less than the picture needs";
            return false;
        }
        m_position += m_bitCount / 8;
        m_bitCount = 0;
        return true;
    }

    size_t Position() const { return m_position; }

private:
    bool Fail(const char* reason) {
        if (!m_reason) {
            m_reason = reason;
        }
        m_broken = true;
        return false;
    }

    // Takes the low bits of a byte first: from 0xB5, Bits(1) gives 1 and Bits(2) then gives 2.
    // Bytes are fetched only when needed, so fewer than 8 bits are left over afterwards.
    int Bits(int need) {
        uint32_t value = m_bitBuffer;
        while (m_bitCount < need) {
            if (m_position >= m_data.size()) {
                Fail("the compressed data ends early");
                return 0;
            }
            value |= uint32_t{static_cast<uint8_t>(m_data[m_position++])} << m_bitCount;
            m_bitCount += 8;
        }
        m_bitBuffer = value >> need;
        m_bitCount -= need;
        return static_cast<int>(value & ((1u << need) - 1));
    }

    // Reads a code from its top bit down; first is the lowest code of the current length and index
    // the place of its symbol. With lengths 2, 1, 3, 3, the bits 1, 1, 0 miss at lengths 1 and 2,
    // which leaves first 6 and index 2, so value 6 gives Symbol[2], symbol 2.
    int Decode(const Huffman& code) {
        int value = 0, first = 0, index = 0;
        for (int bits = 1; bits <= MaxBits; ++bits) {
            value |= Bits(1);
            int count = code.Count[bits];
            if (value - count < first) {
                return code.Symbol[index + (value - first)];
            }
            index += count;
            first = (first + count) << 1;
            value <<= 1;
            if (m_broken) {
                return -1;
            }
        }
        Fail("a code that is not in its table");
        return -1;
    }

    bool Put(uint8_t byte) {
        if (m_written == m_out.size()) {
            return Fail("the compressed data holds more than the picture");
        }
        m_out[m_written++] = byte;
        return true;
    }

    bool Stored() {
        // A stored block's lengths start on a whole byte. Bits keeps less than a byte, so only the
        // rest of the current one is dropped.
        m_bitBuffer = 0;
        m_bitCount = 0;
        if (m_data.size() - m_position < 4) {
            return Fail("the compressed data ends early");
        }
        auto byte = [this](size_t at) { return static_cast<uint8_t>(m_data[at]); };
        unsigned length = byte(m_position) | byte(m_position + 1) << 8;
        unsigned check = byte(m_position + 2) | byte(m_position + 3) << 8;
        m_position += 4;
        // The check is the length with its 16 bits flipped: 5 goes with 0xFFFA. The mask drops the
        // upper bits that ~ sets.
        if (length != (~check & 0xFFFF)) {
            return Fail("a stored block's length is broken");
        }
        if (m_data.size() - m_position < length) {
            return Fail("the compressed data ends early");
        }
        for (unsigned i = 0; i < length; ++i) {
            if (!Put(byte(m_position++))) {
                return false;
            }
        }
        return true;
    }

    bool Codes(const Huffman& lengths, const Huffman& distances) {
        while (true) {
            int symbol = Decode(lengths);
            if (symbol < 0) {
                return false;
            }
            if (symbol < 256) {
                if (!Put(static_cast<uint8_t>(symbol))) {
                    return false;
                }
                continue;
            }
            if (symbol == 256) {
                return true;
            }
            symbol -= 257;
            if (symbol >= static_cast<int>(LengthBase.size())) {
                return Fail("a length code that is not in its table");
            }
            int length = LengthBase[symbol] + Bits(LengthExtra[symbol]);
            int code = Decode(distances);
            if (code < 0 || code >= static_cast<int>(DistanceBase.size())) {
                return Fail("a distance code that is not in its table");
            }
            size_t distance = DistanceBase[code] + Bits(DistanceExtra[code]);
            if (distance > m_written) {
                return Fail("a copy from before the start");
            }
            // The copy may overlap what it writes, so it goes byte by byte: m_written grows with
            // each Put, and distance 1 with length 5 repeats the last byte five times.
            for (int i = 0; i < length; ++i) {
                if (!Put(m_out[m_written - distance])) {
                    return false;
                }
            }
        }
    }

    // Symbols 286 and 287 have codes here, but Codes refuses them. Only 30 of the 32 five-bit
    // distance codes get a symbol; Decode fails on the other two.
    bool Fixed() {
        std::array<uint8_t, 288> lengths{};
        for (int s = 0; s < 288; ++s) {
            lengths[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
        }
        Huffman literal, distance;
        literal.Build(lengths.data(), 288);
        lengths.fill(5);
        distance.Build(lengths.data(), 30);
        return Codes(literal, distance);
    }

    bool Dynamic() {
        int literals = Bits(5) + 257, distances = Bits(5) + 1, lengthCodes = Bits(4) + 4;
        if (literals > 286 || distances > 30) {
            return Fail("a block with too many codes");
        }
        std::array<uint8_t, 320> lengths{};
        for (int i = 0; i < lengthCodes; ++i) {
            lengths[LengthOrder[i]] = static_cast<uint8_t>(Bits(3));
        }
        Huffman lengthCode;
        if (!lengthCode.Build(lengths.data(), 19)) {
            return Fail("a broken code length table");
        }
        // Both tables' lengths come as one run, so a repeat may cross from the first into the
        // second. At least 258 entries are written from 0 up, which replaces the 19 lengths
        // lengthCode was built from.
        for (int at = 0; at < literals + distances;) {
            int symbol = Decode(lengthCode);
            if (symbol < 0) {
                return false;
            }
            if (symbol < 16) {
                lengths[at++] = static_cast<uint8_t>(symbol);
                continue;
            }
            if (symbol == 16 && at == 0) {
                return Fail("a repeat with nothing before it");
            }
            uint8_t repeated = symbol == 16 ? lengths[at - 1] : 0;
            int times = symbol == 16 ? 3 + Bits(2) : symbol == 17 ? 3 + Bits(3) : 11 + Bits(7);
            if (at + times > literals + distances) {
                return Fail("code lengths past the end of their table");
            }
            while (times-- > 0) {
                lengths[at++] = repeated;
            }
        }
        // Only symbol 256 ends a block in Codes; without a code for it the block could only fail.
        if (lengths[256] == 0) {
            return Fail("a block without an end code");
        }
        Huffman literal, distance;
        if (!literal.Build(lengths.data(), literals) ||
            !distance.Build(lengths.data() + literals, distances)) {
            return Fail("a broken code table");
        }
        return Codes(literal, distance);
    }

    std::string_view m_data;
    std::vector<uint8_t>& m_out;
    size_t m_position = 0;
    size_t m_written = 0;
    uint32_t m_bitBuffer = 0;
    int m_bitCount = 0;
    bool m_broken = false;
    const char* m_reason = nullptr;
};

// Both sums are reduced at each step, so b fits the upper 16 bits. The single byte 1 gives
// 0x00020002, and empty data gives 1.
uint32_t Adler32(const std::vector<uint8_t>& data) {
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

}  // namespace

// out is written while the blocks are read, before the checksum is known, so after a false it may
// hold part of a picture.
bool Inflate::Zlib(std::string_view compressed, std::vector<uint8_t>& out, std::string& error) {
    if (compressed.size() < 6) {
        error = "the compressed data ends early";
        return false;
    }
    auto byte = [&compressed](size_t at) { return static_cast<uint8_t>(compressed[at]); };
    // The two bytes, read as one big-endian number, must divide by 31: 0x789C is 30876, or 31 x
    // 996. Data that needs a preset dictionary is refused.
    if ((byte(0) & 0x0F) != 8 || (byte(0) << 8 | byte(1)) % 31 != 0 || (byte(1) & 0x20) != 0) {
        error = "the compressed data has a broken header";
        return false;
    }
    Reader reader(compressed.substr(2), out);
    if (!reader.Run(error)) {
        return false;
    }
    size_t end = 2 + reader.Position();
    if (compressed.size() - end < 4) {
        error = "the compressed data ends before its checksum";
        return false;
    }
    uint32_t sum = uint32_t{byte(end)} << 24 | uint32_t{byte(end + 1)} << 16 |
                   uint32_t{byte(end + 2)} << 8 | byte(end + 3);
    if (sum != Adler32(out)) {
        error = "the compressed data fails its checksum";
        return false;
    }
    return true;
}

}  // namespace Zandrel
