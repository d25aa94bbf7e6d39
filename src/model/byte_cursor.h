// Byte cursors for payloads: a writer that can only measure, and a reader that knows where its data ends.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace mivo {

// Payloads are saved in two passes: first with copying off, only to add up the size, then with it on.
// Both passes advance `size` by the same amount.
class ByteWriter {
public:
    explicit ByteWriter(bool copying) : copying_(copying) {}

    bool copying() const { return copying_; }
    std::size_t size() const { return size_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t> TakeBytes() { return std::move(bytes_); }
    // Room for `n` bytes, known from a measuring pass.
    void Reserve(std::size_t n) { bytes_.reserve(n); }

    void Bytes(const void* data, std::size_t n) {
        if (copying_ && n > 0) {
            const auto* p = static_cast<const std::uint8_t*>(data);
            bytes_.insert(bytes_.end(), p, p + n);
        }
        size_ += n;
    }
    void U8(std::uint8_t v) { Bytes(&v, 1); }
    void U16(std::uint16_t v) { Little(v); }
    void U32(std::uint32_t v) { Little(v); }
    void I32(std::int32_t v) { Little(static_cast<std::uint32_t>(v)); }
    void F64(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        Little(bits);
    }
    void F32(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        Little(bits);
    }
    void Zeros(std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) U8(0);
    }

private:
    template <typename T>
    void Little(T v) {
        std::uint8_t b[sizeof(T)];
        for (std::size_t i = 0; i < sizeof(T); ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
        Bytes(b, sizeof b);
    }

    bool copying_;
    std::size_t size_ = 0;
    std::vector<std::uint8_t> bytes_;
};

// Reading past the end fails the reader for good and yields zeros; callers check `ok()` once at the end
// of what they read, and check counts against `remaining()` before they allocate.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    explicit ByteReader(const std::vector<std::uint8_t>& bytes) : ByteReader(bytes.data(), bytes.size()) {}

    bool ok() const { return ok_; }
    void Fail() { ok_ = false; }
    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return ok_ ? size_ - pos_ : 0; }
    bool AtEnd() const { return remaining() == 0; }

    bool Bytes(void* out, std::size_t n) {
        if (!ok_ || n > size_ - pos_) {
            ok_ = false;
            std::memset(out, 0, n);
            return false;
        }
        if (n == 0) return true;
        std::memcpy(out, data_ + pos_, n);
        pos_ += n;
        return true;
    }
    bool Skip(std::size_t n) {
        if (!ok_ || n > size_ - pos_) return ok_ = false;
        pos_ += n;
        return true;
    }
    std::uint8_t U8() { return Little<std::uint8_t>(); }
    std::uint16_t U16() { return Little<std::uint16_t>(); }
    std::uint32_t U32() { return Little<std::uint32_t>(); }
    std::int32_t I32() { return static_cast<std::int32_t>(Little<std::uint32_t>()); }
    double F64() {
        const auto bits = Little<std::uint64_t>();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    float F32() {
        const auto bits = Little<std::uint32_t>();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }

private:
    template <typename T>
    T Little() {
        std::uint8_t b[sizeof(T)];
        if (!Bytes(b, sizeof b)) return 0;
        T v = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) v = static_cast<T>(v | (static_cast<T>(b[i]) << (8 * i)));
        return v;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace mivo
