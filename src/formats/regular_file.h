#pragma once
// Reading a data file that anyone could have replaced by something else: a named pipe (opening
// it would wait for a writer forever), a link into /dev (/dev/zero never ends), a file of
// gigabytes. Only a regular file is ever opened, without blocking, and only up to a bound, so
// every such case ends at once with a reason instead of a hang or an exhausted memory.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace files {

enum class LinkPolicy {
    // The user may keep the data elsewhere and link to it; the link's target must still be a
    // regular file.
    Follow,
    // For a file about to be replaced: a link would be rewritten through.
    Refuse,
};

enum class FileKind { Regular, Directory, Pipe, Device, Socket, Link, Other };

enum class ReadStatus {
    Read,
    Missing,     // nothing of that name (a dangling link counts as nothing)
    CheckFailed, // the name could not be looked up: no permission on the way, a loop of links
    NotRegular,
    TooLarge,
    OpenFailed,
    ReadFailed,
};

struct ReadResult
{
    ReadStatus status = ReadStatus::Read;
    std::string bytes;                 // the whole file, when Read
    int error = 0;                     // errno, for CheckFailed, OpenFailed and ReadFailed
    FileKind kind = FileKind::Regular; // what stands there instead, for NotRegular
    bool throughLink = false;          // NotRegular: the name is a link to that
};

ReadResult readRegularFile(const std::string& path, std::size_t maxBytes,
                           LinkPolicy links = LinkPolicy::Follow);

// What a path is, without following a final link; Regular also for a missing one.
FileKind kindOf(const std::string& path, int* error = nullptr);

// Japanese, for messages: "フォルダ", "名前付きパイプ"...
std::string kindName(FileKind kind);

// The reason a file that is a symbolic link is not written, to follow the file's quoted name.
std::string linkRefusalText();

// What a system error number means, in Japanese for the faults a user meets (no such file or
// folder, no permission, a full disk, a name that is not a folder, a read-only place); the
// system's own words, with its number, for the rest.
std::string systemErrorText(int error);

// "16 MiB", "1 MiB", "512 KiB" or "100 バイト".
std::string sizeText(std::size_t bytes);

// The reason part of a message for anything but Read and Missing, to follow the file's quoted
// name: "を開けません（通常のファイルではなく名前付きパイプです）。" and so on. The system's own
// words for an error (strerror) stand in the parentheses.
std::string reasonText(const ReadResult& result, std::size_t maxBytes);

// The reason as a sentence of its own, for anything but Read, where the message has named the
// file already: "ファイルがありません。", "ファイルではなくフォルダです。" and so on.
std::string failureText(const ReadResult& result, std::size_t maxBytes);

} // namespace files
