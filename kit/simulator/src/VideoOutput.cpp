/*
 * Writes a file that is either finished or taken away again. open starts it, write and seek refuse
 * once an error is recorded, and close reports whether the data went out. If close fails, or the
 * object is destroyed or reopened before close, a regular file is removed, so no half-written one
 * stays behind.
 */
#include "kit/video/VideoOutput.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "kit/FileOpen.h"

namespace kit {

VideoOutput::~VideoOutput()
{
    if (file_) discard();
}

bool VideoOutput::open(const std::string& path, std::string& error)
{
    if (file_) discard();
    error_.clear();
    path_ = path;
    errno = 0;
    file_ = openFile(path, "wb");
    if (!file_) {
        const int code = errno;
        error = "cannot write " + path + (code ? std::string(" (") + std::strerror(code) + ")" : std::string());
        return false;
    }
    struct stat st;
    // Only a regular file may be deleted later; a pipe or a device given as path must stay.
    removable_ = fstat(fileno(file_), &st) == 0 && S_ISREG(st.st_mode);
    return true;
}

void VideoOutput::fail(const char* what, int code)
{
    // The first error is kept, since later ones tend to be its consequences.
    if (!error_.empty()) return;
    error_ = std::string("cannot ") + what + " " + path_ +
             (code ? std::string(" (") + std::strerror(code) + ")" : std::string());
}

bool VideoOutput::write(const void* data, size_t size)
{
    if (!file_ || failed()) return false;
    errno = 0;
    if (size && std::fwrite(data, 1, size, file_) != size) {
        // A short write may leave errno at 0; it is then reported as a full disk.
        fail("write", errno ? errno : ENOSPC);
        return false;
    }
    return true;
}

bool VideoOutput::seek(int64_t offset, int whence)
{
    if (!file_ || failed()) return false;
    errno = 0;
    if (std::fseek(file_, long(offset), whence) != 0) {
        fail("seek in", errno);
        return false;
    }
    return true;
}

int64_t VideoOutput::tell() const { return file_ ? int64_t(std::ftell(file_)) : -1; }

int64_t VideoOutput::size() const
{
    if (!file_) return -1;
    // Bytes still in the stdio buffer are not in the size that fstat reports.
    std::fflush(file_);
    struct stat st;
    return fstat(fileno(file_), &st) == 0 ? int64_t(st.st_size) : -1;
}

bool VideoOutput::close()
{
    if (!file_) return !failed();
    errno = 0;
    // Buffered data may fail to reach the disk only now, so a successful write is no proof. fclose
    // can fail too and is checked below.
    const bool flushed = std::fflush(file_) == 0;
    const int code = errno;
    if (!flushed) fail("write", code ? code : ENOSPC);
    if (failed()) {
        discard();
        return false;
    }
    errno = 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!closed) {
        fail("write", errno ? errno : ENOSPC);
        if (removable_) std::remove(path_.c_str());
        return false;
    }
    return true;
}

void VideoOutput::discard()
{
    if (!file_) return;
    std::fclose(file_);
    file_ = nullptr;
    if (removable_) std::remove(path_.c_str());
}

}  // namespace kit
