/*
 * Reads a file only when it is a regular one and within a byte bound, then turns the outcome into
 * Japanese message text. readRegularFile checks the name with stat or lstat before opening, opens
 * without blocking, checks the open descriptor again with fstat, and reads in a loop that enforces
 * the bound itself. The ReadResult it returns carries a status, errno, the kind found and whether
 * a link led there. reasonText and failureText build phrases from that result, using kindName,
 * sizeText and systemErrorText.
 */
#include "formats/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {
namespace {

// Regular is tested first, as it is the common case. Link can only come from an lstat, as in
// kindOf or under LinkPolicy::Refuse, since stat resolves links.
FileKind kindFromMode(mode_t mode)
{
    if (S_ISREG(mode))
        return FileKind::Regular;
    if (S_ISDIR(mode))
        return FileKind::Directory;
    if (S_ISFIFO(mode))
        return FileKind::Pipe;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return FileKind::Device;
    if (S_ISSOCK(mode))
        return FileKind::Socket;
    if (S_ISLNK(mode))
        return FileKind::Link;
    return FileKind::Other;
}

// Leaves kind as Regular and throughLink false, so callers must look at status before kind.
ReadResult failed(ReadStatus status, int error)
{
    ReadResult result;
    result.status = status;
    result.error = error;
    return result;
}

ReadResult notRegular(FileKind kind, bool throughLink)
{
    ReadResult result;
    result.status = ReadStatus::NotRegular;
    result.kind = kind;
    result.throughLink = throughLink;
    return result;
}

// A failing lstat counts as "not a link", so throughLink only ever adds wording and never changes
// the status.
bool isLink(const std::string& path)
{
    struct stat info
    {
    };
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Closes the descriptor on every return path of readRegularFile. Copying is deleted so it is
// closed once, and a failed open (negative) is never closed.
class Descriptor
{
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// A size of zero or less is never too large, because files such as those in /proc report 0. The
// cast to uintmax_t keeps the signed off_t out of a mixed comparison. A size exactly equal to
// maxBytes passes.
bool tooLarge(off_t size, std::size_t maxBytes)
{
    return size > 0 && static_cast<std::uintmax_t>(size) > maxBytes;
}

} // namespace

ReadResult readRegularFile(const std::string& path, std::size_t maxBytes, LinkPolicy links)
{
    // The type is checked before anything is opened: opening a device can have effects of its
    // own, and opening a pipe would wait for a writer.
    struct stat info
    {
    };
    const bool follow = links == LinkPolicy::Follow;
    // Under Follow a dangling link makes stat fail with ENOENT, so it is reported as Missing, as
    // the header's ReadStatus note says.
    if ((follow ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info)) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return failed(ReadStatus::Missing, errno);
        return failed(ReadStatus::CheckFailed, errno);
    }
    if (!S_ISREG(info.st_mode))
        return notRegular(kindFromMode(info.st_mode), follow && isLink(path));
    if (tooLarge(info.st_size, maxBytes))
        return failed(ReadStatus::TooLarge, 0);

    // The name may have been swapped for a pipe or a link since: O_NONBLOCK keeps the open from
    // waiting, O_NOFOLLOW keeps a refused link refused, and the open file is checked again.
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW);
    const Descriptor fd(::open(path.c_str(), flags));
    if (fd.get() < 0) {
        // With O_NOFOLLOW, ELOOP means the last name became a link after the check, so it is
        // refused as a link, not reported as an open failure.
        if (errno == ELOOP && !follow)
            return notRegular(FileKind::Link, false);
        return failed(ReadStatus::OpenFailed, errno);
    }
    if (::fstat(fd.get(), &info) != 0)
        return failed(ReadStatus::ReadFailed, errno);
    // This second check guards against the name having been swapped between stat and open.
    if (!S_ISREG(info.st_mode))
        return notRegular(kindFromMode(info.st_mode), false);
    if (tooLarge(info.st_size, maxBytes))
        return failed(ReadStatus::TooLarge, 0);

    // The size is only a hint (files in /proc say 0, a file may grow while read): the bound is
    // kept by the reads themselves, one byte past it telling "too large".
    ReadResult result;
    // The buffer is one byte larger than the reported size, so a file of that size reaches end of
    // file without a resize. For 100 bytes the buffer is 101: one read returns 100 and the next
    // returns 0.
    result.bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t total = 0;
    for (;;) {
        // When the buffer is full and it already holds maxBytes + 1 bytes, the file is over the
        // bound. Otherwise the buffer grows by doubling, to at least 4096, capped at maxBytes + 1.
        // For a /proc file (size 0) the buffer goes 1, 4096, 8192, and so on.
        if (total == result.bytes.size()) {
            if (total > maxBytes)
                return failed(ReadStatus::TooLarge, 0);
            result.bytes.resize(std::min(maxBytes + 1, std::max<std::size_t>(total * 2, 4096)));
        }
        const ssize_t got =
            ::read(fd.get(), result.bytes.data() + total, result.bytes.size() - total);
        if (got < 0) {
            // A read interrupted by a signal is retried rather than treated as a failure.
            if (errno == EINTR)
                continue;
            return failed(ReadStatus::ReadFailed, errno);
        }
        if (got == 0)
            break;
        total += static_cast<std::size_t>(got);
    }
    if (total > maxBytes)
        return failed(ReadStatus::TooLarge, 0);
    result.bytes.resize(total);
    return result;
}

// When lstat fails, the result is Regular and errno goes to `error`, so a caller tells "missing"
// apart from "regular" only by `error`.
FileKind kindOf(const std::string& path, int* error)
{
    struct stat info
    {
    };
    if (::lstat(path.c_str(), &info) != 0) {
        if (error)
            *error = errno;
        return FileKind::Regular;
    }
    if (error)
        *error = 0;
    return kindFromMode(info.st_mode);
}

std::string kindName(FileKind kind)
{
    switch (kind) {
    case FileKind::Regular:
        return "通常のファイル";
    case FileKind::Directory:
        return "フォルダ";
    case FileKind::Pipe:
        return "名前付きパイプ";
    case FileKind::Device:
        return "デバイス";
    case FileKind::Socket:
        return "ソケット";
    case FileKind::Link:
        return "シンボリックリンク";
    case FileKind::Other:
        break;
    }
    return "特殊なファイル";
}

// Only exact multiples move up a unit: 16777216 gives "16 MiB", but 1536 stays "1536 バイト".
std::string sizeText(std::size_t bytes)
{
    constexpr std::size_t KiB = 1024;
    if (bytes >= KiB * KiB && bytes % (KiB * KiB) == 0)
        return std::to_string(bytes / (KiB * KiB)) + " MiB";
    if (bytes >= KiB && bytes % KiB == 0)
        return std::to_string(bytes / KiB) + " KiB";
    return std::to_string(bytes) + " バイト";
}

std::string linkRefusalText()
{
    return "はシンボリックリンクなので書き換えません（リンク先のファイルを書き換えないためです）。";
}

// Errors not listed fall back to strerror plus the number, so an unexpected error still names its
// cause.
std::string systemErrorText(int error)
{
    switch (error) {
    case ENOENT:
        return "そのファイルかフォルダがありません";
    case EACCES:
    case EPERM:
        return "アクセスする権限がありません";
    case ENOSPC:
    case EDQUOT:
        return "ディスクの空きが足りません";
    case ENOTDIR:
        return "途中の名前がフォルダではありません";
    case EISDIR:
        return "ファイルではなくフォルダです";
    case EROFS:
        return "読み取り専用の場所です";
    case ENAMETOOLONG:
        return "名前が長すぎます";
    case ELOOP:
        return "シンボリックリンクが循環しています";
    case EIO:
        return "ディスクの読み書きに失敗しました";
    default:
        return std::string(std::strerror(error)) + "、エラー番号" + std::to_string(error);
    }
}

// Each phrase is meant to follow a quoted file name. Read and Missing fall through to the generic
// ending below.
std::string reasonText(const ReadResult& result, std::size_t maxBytes)
{
    const auto system = [&result] { return systemErrorText(result.error); };
    switch (result.status) {
    case ReadStatus::Read:
    case ReadStatus::Missing:
        break;
    case ReadStatus::CheckFailed:
        return "があるかどうかを確かめられません（" + system() + "）。";
    case ReadStatus::NotRegular:
        return "を開けません（" + std::string(result.throughLink ? "リンク先が" : "") +
               "通常のファイルではなく" + kindName(result.kind) + "です）。";
    case ReadStatus::TooLarge:
        return "を読み込めません（大きさが上限の " + sizeText(maxBytes) + " を超えています）。";
    case ReadStatus::OpenFailed:
        return "を開けません（" + system() + "）。";
    case ReadStatus::ReadFailed:
        return "を読み込めません（" + system() + "）。";
    }
    return "を読み込めません。";
}

namespace {

// Unlike reasonText, these are whole sentences, and the common errors are worded without the
// system's text.
std::string openFailure(int error)
{
    switch (error) {
    case ENOENT:
        return "ファイルがありません。";
    case EACCES:
    case EPERM:
        return "ファイルを読む権限がありません。";
    case ENOTDIR:
        return "途中の名前がフォルダではありません。";
    case ELOOP:
        return "シンボリックリンクが循環しています。";
    case ENAMETOOLONG:
        return "ファイル名が長すぎます。";
    default:
        return "ファイルを開けません（" + systemErrorText(error) + "）。";
    }
}

} // namespace

// Missing is worded as ENOENT. CheckFailed and OpenFailed share openFailure, and ReadFailed falls
// through to the last line with the system's reason.
std::string failureText(const ReadResult& result, std::size_t maxBytes)
{
    switch (result.status) {
    case ReadStatus::Read:
        return {};
    case ReadStatus::Missing:
        return openFailure(ENOENT);
    case ReadStatus::CheckFailed:
    case ReadStatus::OpenFailed:
        return openFailure(result.error);
    case ReadStatus::NotRegular:
        // Only a folder gets its own wording; every other non-regular kind gets a single shared
        // sentence.
        if (result.kind == FileKind::Directory)
            return "ファイルではなくフォルダです。";
        return "通常のファイルではありません（デバイスやパイプなど）。";
    case ReadStatus::TooLarge:
        return "ファイルが大きすぎます（" + sizeText(maxBytes) + " まで）。";
    case ReadStatus::ReadFailed:
        break;
    }
    return "ファイルを読み込めません（" + systemErrorText(result.error) + "）。";
}

} // namespace files
