#pragma once
// An engine write file that collects what is written in memory, so that the engine's image
// writers can encode a picture before anything touches the disk.
#include <cstdint>
#include <cstring>
#include <vector>
#include <irrlicht.h>

class CByteWriteFile : public irr::io::IWriteFile {
public:
    explicit CByteWriteFile(const irr::io::path& name) : name_(name) {}

    irr::s32 write(const void* buffer, irr::u32 sizeToWrite) override {
        if (pos_ + sizeToWrite > bytes_.size()) bytes_.resize(pos_ + sizeToWrite);
        std::memcpy(bytes_.data() + pos_, buffer, sizeToWrite);
        pos_ += sizeToWrite;
        return irr::s32(sizeToWrite);
    }
    bool seek(long finalPos, bool relativeMovement = false) override {
        const long to = relativeMovement ? long(pos_) + finalPos : finalPos;
        if (to < 0) return false;
        pos_ = size_t(to);
        return true;
    }
    long getPos() const override { return long(pos_); }
    const irr::io::path& getFileName() const override { return name_; }

    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    irr::io::path name_;
    std::vector<uint8_t> bytes_;
    size_t pos_ = 0;
};
