#pragma once
// The file a recording goes into. It is created when the recording starts
// (so that an unwritable path is known at once), remembers the first write
// that failed (a full disk), and removes what it wrote when the recording is
// given up. Only a regular file that it created itself is ever removed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace kit {

class VideoOutput {
public:
    VideoOutput() = default;
    VideoOutput(const VideoOutput&) = delete;
    VideoOutput& operator=(const VideoOutput&) = delete;
    // An output still open is given up (its file removed).
    ~VideoOutput();

    // Creates (or empties) the file. False with a one-line reason.
    bool open(const std::string& path, std::string& error);
    bool isOpen() const { return file_ != nullptr; }
    const std::string& path() const { return path_; }

    // Appends bytes at the current place; false once any write has failed.
    bool write(const void* data, size_t size);
    // Moves the place of the next write (whence: SEEK_SET, SEEK_CUR, SEEK_END).
    bool seek(int64_t offset, int whence);
    int64_t tell() const;
    int64_t size() const;

    // True after a failed write, seek or close; `error()` says why.
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    // Writes out what is buffered and closes the file. False with the reason
    // in error() (the file is then removed, as by discard()).
    bool close();
    // Closes the file and removes it.
    void discard();

private:
    void fail(const char* what, int code);

    std::FILE* file_ = nullptr;
    std::string path_;
    std::string error_;
    bool removable_ = false;  // a regular file, so removing it takes only what was written
};

}  // namespace kit
