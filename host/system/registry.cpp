// The registry file, one line per entry:
//   birdwood registry 1                          first line, always
//   [LOCAL_MACHINE\SOFTWARE\Maker\Product]       a key: root and path
//   "Name" string 14 "C:\\Games\\"               string / expand: quoted text
//   "Blob" binary 3 0a0b0c                       binary: hex bytes
//   "Count" number 4 42                          number: decimal
// The number after the type is the exact data length. A string's text leaves out its
// terminating zero, so its length is the text's byte count plus one, or the byte count
// itself for a string stored without one. Texts escape '\\', '"' and control bytes (\xHH).
// Lines starting with '#' and blank lines are ignored.
#include "host/system/registry.h"

#include "host/system/files.h"
#include "host/system/name_case.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char FILE_HEADER[] = "birdwood registry 1";

int g_stopBeforeRename = 0;

struct StoredValue {
    std::string name;
    RegistryType type = RegistryType::BINARY;
    std::string data;
};

struct StoredKey {
    RegistryRoot root = RegistryRoot::LOCAL_MACHINE;
    std::string path;
    std::vector<StoredValue> values;
};

struct Store {
    std::vector<StoredKey> keys;
};

struct RootName {
    RegistryRoot root;
    const char* name;
};
const RootName ROOT_NAMES[] = {
    {RegistryRoot::LOCAL_MACHINE, "LOCAL_MACHINE"},
    {RegistryRoot::CURRENT_USER, "CURRENT_USER"},
};

struct TypeName {
    RegistryType type;
    const char* name;
};
const TypeName TYPE_NAMES[] = {
    {RegistryType::STRING, "string"},
    {RegistryType::EXPANDABLE_STRING, "expand"},
    {RegistryType::BINARY, "binary"},
    {RegistryType::NUMBER32, "number"},
};

bool IsKnownType(RegistryType type)
{
    for (const TypeName& t : TYPE_NAMES)
        if (t.type == type)
            return true;
    return false;
}

bool IsStringType(RegistryType type)
{
    return type == RegistryType::STRING || type == RegistryType::EXPANDABLE_STRING;
}

StoredKey* FindKey(Store& store, RegistryRoot root, std::string_view path)
{
    for (StoredKey& key : store.keys)
        if (key.root == root && HostSameNameIgnoringCase(key.path, path))
            return &key;
    return nullptr;
}

StoredValue* FindValue(StoredKey& key, std::string_view name)
{
    for (StoredValue& value : key.values)
        if (HostSameNameIgnoringCase(value.name, name))
            return &value;
    return nullptr;
}

// Leading and trailing backslashes name the same key; control bytes would break the lines.
bool NormaliseKeyPath(const char* path, std::string* out)
{
    if (!path)
        return false;
    std::string_view p = path;
    while (!p.empty() && p.front() == '\\')
        p.remove_prefix(1);
    while (!p.empty() && p.back() == '\\')
        p.remove_suffix(1);
    if (p.empty())
        return false;
    for (char c : p)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    *out = std::string(p);
    return true;
}

// ---- text form ----

void AppendQuoted(std::string& out, std::string_view bytes)
{
    static const char HEX[] = "0123456789abcdef";
    out += '"';
    for (char c : bytes) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7f) {
            out += "\\x";
            out += HEX[u >> 4];
            out += HEX[u & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads a quoted text at the front of line and removes it; false when it is malformed.
bool TakeQuoted(std::string_view& line, std::string* out)
{
    if (line.empty() || line.front() != '"')
        return false;
    out->clear();
    size_t i = 1;
    while (i < line.size()) {
        const char c = line[i];
        if (c == '"') {
            line.remove_prefix(i + 1);
            return true;
        }
        if (c != '\\') {
            *out += c;
            ++i;
            continue;
        }
        if (i + 1 >= line.size())
            return false;
        const char e = line[i + 1];
        if (e == '\\' || e == '"') {
            *out += e;
            i += 2;
        } else if (e == 'x' && i + 3 < line.size() && HexDigit(line[i + 2]) >= 0 && HexDigit(line[i + 3]) >= 0) {
            *out += static_cast<char>((HexDigit(line[i + 2]) << 4) | HexDigit(line[i + 3]));
            i += 4;
        } else {
            return false;
        }
    }
    return false;
}

// Reads a space-free word and the single blank after it, if any.
std::string_view TakeWord(std::string_view& line)
{
    const size_t end = line.find(' ');
    std::string_view word = line.substr(0, end);
    line.remove_prefix(end == std::string_view::npos ? line.size() : end + 1);
    return word;
}

bool ParseUnsigned32(std::string_view text, uint32_t* out)
{
    if (text.empty() || text.size() > 10)
        return false;
    uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = (v * 10) + static_cast<uint64_t>(c - '0');
    }
    if (v > 0xffffffffu)
        return false;
    *out = static_cast<uint32_t>(v);
    return true;
}

bool ParseValueLine(std::string_view line, StoredValue* value)
{
    if (!TakeQuoted(line, &value->name) || line.empty() || line.front() != ' ')
        return false;
    line.remove_prefix(1);
    const std::string_view typeWord = TakeWord(line);
    bool known = false;
    for (const TypeName& t : TYPE_NAMES)
        if (typeWord == t.name) {
            value->type = t.type;
            known = true;
        }
    uint32_t length = 0;
    if (!known || !ParseUnsigned32(TakeWord(line), &length))
        return false;

    if (IsStringType(value->type)) {
        if (!TakeQuoted(line, &value->data) || !line.empty())
            return false;
        if (length == value->data.size() + 1)
            value->data += '\0';
        else if (length != value->data.size())
            return false;
        return true;
    }
    if (value->type == RegistryType::BINARY) {
        if (line.size() != static_cast<size_t>(length) * 2)
            return false;
        value->data.clear();
        for (size_t i = 0; i < line.size(); i += 2) {
            const int hi = HexDigit(line[i]);
            const int lo = HexDigit(line[i + 1]);
            if (hi < 0 || lo < 0)
                return false;
            value->data += static_cast<char>((hi << 4) | lo);
        }
        return true;
    }
    uint32_t number = 0;
    if (length != 4 || !ParseUnsigned32(line, &number))
        return false;
    value->data.assign(4, '\0');
    for (int i = 0; i < 4; ++i)
        value->data[i] = static_cast<char>((number >> (8 * i)) & 0xff);
    return true;
}

bool ParseKeyLine(std::string_view line, StoredKey* key)
{
    if (line.size() < 2 || line.front() != '[' || line.back() != ']')
        return false;
    line = line.substr(1, line.size() - 2);
    const size_t slash = line.find('\\');
    if (slash == std::string_view::npos)
        return false;
    const std::string_view rootWord = line.substr(0, slash);
    bool known = false;
    for (const RootName& r : ROOT_NAMES)
        if (rootWord == r.name) {
            key->root = r.root;
            known = true;
        }
    const std::string path(line.substr(slash + 1));
    return known && NormaliseKeyPath(path.c_str(), &key->path) && key->path == path;
}

// line is 1-based, for the message.
bool ParseStore(const std::string& text, Store* store, int* badLine)
{
    store->keys.clear();
    if (text.empty())
        return true;
    size_t pos = 0;
    int lineNumber = 0;
    bool sawHeader = false;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        // Every line we write ends in a newline: a last line without one is a cut file.
        if (end == std::string::npos) {
            *badLine = lineNumber + 1;
            return false;
        }
        const std::string_view line(text.data() + pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        *badLine = lineNumber;
        if (!sawHeader) {
            if (line != FILE_HEADER)
                return false;
            sawHeader = true;
            continue;
        }
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            StoredKey key;
            if (!ParseKeyLine(line, &key) || FindKey(*store, key.root, key.path))
                return false;
            store->keys.push_back(std::move(key));
            continue;
        }
        StoredValue value;
        if (store->keys.empty() || !ParseValueLine(line, &value) || FindValue(store->keys.back(), value.name))
            return false;
        store->keys.back().values.push_back(std::move(value));
    }
    return sawHeader;
}

std::string FormatStore(const Store& store)
{
    static const char HEX[] = "0123456789abcdef";
    std::string out = FILE_HEADER;
    out += '\n';
    for (const StoredKey& key : store.keys) {
        out += '[';
        for (const RootName& r : ROOT_NAMES)
            if (r.root == key.root)
                out += r.name;
        out += '\\';
        out += key.path;
        out += "]\n";
        for (const StoredValue& value : key.values) {
            AppendQuoted(out, value.name);
            out += ' ';
            for (const TypeName& t : TYPE_NAMES)
                if (t.type == value.type)
                    out += t.name;
            out += ' ';
            out += std::to_string(value.data.size());
            out += ' ';
            if (IsStringType(value.type)) {
                std::string_view text = value.data;
                if (!text.empty() && text.back() == '\0')
                    text.remove_suffix(1);
                AppendQuoted(out, text);
            } else if (value.type == RegistryType::BINARY) {
                for (char c : value.data) {
                    const unsigned char u = static_cast<unsigned char>(c);
                    out += HEX[u >> 4];
                    out += HEX[u & 15];
                }
            } else {
                uint32_t number = 0;
                for (int i = 0; i < 4; ++i)
                    number |= static_cast<uint32_t>(static_cast<unsigned char>(value.data[i])) << (8 * i);
                out += std::to_string(number);
            }
            out += '\n';
        }
    }
    return out;
}

// ---- the file ----

void Complain(const std::string& path, const char* what)
{
    std::fprintf(stderr, "registry: %s: %s\n", path.c_str(), what);
}

// Reads and parses the file; a missing file is an empty store (*exists = false).
RegistryResult LoadStore(const std::string& path, Store* store, bool* exists)
{
    store->keys.clear();
    *exists = false;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        if (errno == ENOENT)
            return RegistryResult::OK;
        Complain(path, std::strerror(errno));
        return RegistryResult::IO_ERROR;
    }
    std::string text;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        Complain(path, "read error");
        return RegistryResult::IO_ERROR;
    }
    *exists = true;
    int badLine = 0;
    if (!ParseStore(text, store, &badLine)) {
        const std::string what = "damaged at line " + std::to_string(badLine) + "; left as it is";
        Complain(path, what.c_str());
        return RegistryResult::DAMAGED;
    }
    return RegistryResult::OK;
}

// The last store read for a question, and the file it was read from. The game asks the
// registry again and again (the data folders at every remark of the commentary), and the
// file rarely changes: a file that stands as it stood when it was read is not read
// again. A writer replaces the file (a new one takes its name), which changes its
// identity; a file changed in the last two seconds is read every time, as a rewrite in
// place within the clock's grain could keep its stamp. The speech loader asks from its
// own thread: one lock.
struct ReadStore {
    std::mutex lock;
    bool held = false;
    std::string path;
    HostFileStamp stamp;
    Store store;
};

// Never destroyed: the speech loader's thread may still ask while the program ends.
ReadStore& g_read = *new ReadStore;

// LoadStore for a question that changes nothing: the store last read, while its file
// stands as it was.
RegistryResult LoadStoreToRead(const std::string& path, Store* store, bool* exists)
{
    HostFileStamp before;
    const bool stamped = HostSettledPathStamp(path.c_str(), &before) != 0;
    if (stamped) {
        std::lock_guard<std::mutex> hold(g_read.lock);
        if (g_read.held && g_read.path == path && g_read.stamp == before) {
            *store = g_read.store;
            *exists = true;
            return RegistryResult::OK;
        }
    }
    const RegistryResult loaded = LoadStore(path, store, exists);
    HostFileStamp after;
    // Kept only when the file stood still around the read: then it is what was read.
    if (stamped && loaded == RegistryResult::OK && *exists && HostSettledPathStamp(path.c_str(), &after) && after == before) {
        std::lock_guard<std::mutex> hold(g_read.lock);
        g_read.held = true;
        g_read.path = path;
        g_read.stamp = before;
        g_read.store = *store;
    }
    return loaded;
}

bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Replaces the file with the store's text: a temporary beside it, flushed to the disk,
// then renamed over it, so that a reader sees either the old file or the new one whole.
RegistryResult ReplaceFile(const std::string& path, const Store& store)
{
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Complain(temp, std::strerror(errno));
        return RegistryResult::IO_ERROR;
    }
    struct stat old;
    if (::stat(path.c_str(), &old) == 0)
        (void)::fchmod(fd, old.st_mode & 07777);
    const bool written = WriteAll(fd, FormatStore(store)) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        Complain(temp, std::strerror(written ? errno : savedErrno));
        ::unlink(temp.c_str());
        return RegistryResult::IO_ERROR;
    }
    if (g_stopBeforeRename)
        return RegistryResult::IO_ERROR;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        Complain(path, std::strerror(errno));
        ::unlink(temp.c_str());
        return RegistryResult::IO_ERROR;
    }
    const std::string folder = fs::path(path).parent_path().string();
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return RegistryResult::OK;
}

// The file that writes replace: a symbolic link is followed, so the link stays a link.
std::string WriteTarget()
{
    std::string path = RegistryFilePath();
    std::error_code ec;
    if (fs::is_symlink(path, ec)) {
        const fs::path target = fs::weakly_canonical(path, ec);
        if (!ec)
            path = target.string();
    }
    return path;
}

// Holds the writers' lock on "<file>.lock" for its lifetime.
class WriterLock {
public:
    explicit WriterLock(const std::string& path)
    {
        const std::string lockPath = path + ".lock";
        fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            Complain(lockPath, std::strerror(errno));
            return;
        }
        int rc = 0;
        while ((rc = ::flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (rc != 0) {
            Complain(lockPath, std::strerror(errno));
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~WriterLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Re-reads the file under the writers' lock, lets change() edit the store and writes the
// result. change() returns false when there is nothing to write.
template <typename Change>
RegistryResult ChangeStore(Change change)
{
    const std::string path = WriteTarget();
    const fs::path folder = fs::path(path).parent_path();
    std::error_code ec;
    if (!folder.empty())
        fs::create_directories(folder, ec);
    if (ec) {
        Complain(folder.string(), ec.message().c_str());
        return RegistryResult::IO_ERROR;
    }
    WriterLock lock(path);
    if (!lock.Held())
        return RegistryResult::IO_ERROR;
    Store store;
    bool exists = false;
    const RegistryResult loaded = LoadStore(path, &store, &exists);
    if (loaded != RegistryResult::OK)
        return loaded;
    if (!change(store) && exists)
        return RegistryResult::OK;
    return ReplaceFile(path, store);
}

RegistryResult OpenExisting(RegistryRoot root, const std::string& path, bool* found)
{
    Store store;
    bool exists = false;
    const RegistryResult loaded = LoadStoreToRead(RegistryFilePath(), &store, &exists);
    *found = loaded == RegistryResult::OK && FindKey(store, root, path) != nullptr;
    return loaded;
}

}  // namespace

std::string RegistryFilePath()
{
    if (const char* file = std::getenv("BIRDWOOD_REGISTRY"); file && *file)
        return file;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::string(config) + "/birdwood/registry";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.config/birdwood/registry";
}

RegistryResult RegistryCreateKey(RegistryRoot root, const char* path, RegistryKey* key)
{
    std::string normalised;
    if (!key || !NormaliseKeyPath(path, &normalised))
        return RegistryResult::INVALID_ARGUMENT;
    key->open = false;
    bool found = false;
    RegistryResult result = OpenExisting(root, normalised, &found);
    if (result != RegistryResult::OK)
        return result;
    if (!found) {
        result = ChangeStore([&](Store& store) {
            if (FindKey(store, root, normalised))
                return false;
            store.keys.push_back(StoredKey{root, normalised, {}});
            return true;
        });
        if (result != RegistryResult::OK)
            return result;
    }
    key->root = root;
    key->path = normalised;
    key->open = true;
    return RegistryResult::OK;
}

RegistryResult RegistryOpenKey(RegistryRoot root, const char* path, RegistryKey* key)
{
    std::string normalised;
    if (!key || !NormaliseKeyPath(path, &normalised))
        return RegistryResult::INVALID_ARGUMENT;
    key->open = false;
    bool found = false;
    const RegistryResult result = OpenExisting(root, normalised, &found);
    if (result != RegistryResult::OK)
        return result;
    if (!found)
        return RegistryResult::NOT_FOUND;
    key->root = root;
    key->path = normalised;
    key->open = true;
    return RegistryResult::OK;
}

RegistryResult RegistryQueryValue(const RegistryKey& key, const char* name, RegistryType* type, void* data,
                                  uint32_t* size)
{
    if (!key.open || !name || !size)
        return RegistryResult::INVALID_ARGUMENT;
    Store store;
    bool exists = false;
    const RegistryResult loaded = LoadStoreToRead(RegistryFilePath(), &store, &exists);
    if (loaded != RegistryResult::OK)
        return loaded;
    StoredKey* stored = FindKey(store, key.root, key.path);
    StoredValue* value = stored ? FindValue(*stored, name) : nullptr;
    if (!value)
        return RegistryResult::NOT_FOUND;
    if (type)
        *type = value->type;
    const uint32_t capacity = *size;
    *size = static_cast<uint32_t>(value->data.size());
    if (!data)
        return RegistryResult::OK;
    if (capacity < value->data.size())
        return RegistryResult::BUFFER_TOO_SMALL;
    if (!value->data.empty())
        std::memcpy(data, value->data.data(), value->data.size());
    return RegistryResult::OK;
}

RegistryResult RegistrySetValue(const RegistryKey& key, const char* name, RegistryType type, const void* data,
                                uint32_t size)
{
    if (!key.open || !name || !IsKnownType(type) || (!data && size > 0) ||
        (type == RegistryType::NUMBER32 && size != 4))
        return RegistryResult::INVALID_ARGUMENT;
    const std::string bytes(static_cast<const char*>(data ? data : ""), size);
    return ChangeStore([&](Store& store) {
        StoredKey* stored = FindKey(store, key.root, key.path);
        if (!stored) {
            store.keys.push_back(StoredKey{key.root, key.path, {}});
            stored = &store.keys.back();
        }
        if (StoredValue* value = FindValue(*stored, name)) {
            value->type = type;
            value->data = bytes;
        } else {
            stored->values.push_back(StoredValue{name, type, bytes});
        }
        return true;
    });
}

void RegistryCloseKey(RegistryKey* key)
{
    if (key)
        key->open = false;
}

const char* RegistryResultText(RegistryResult result)
{
    switch (result) {
    case RegistryResult::OK:
        return "done";
    case RegistryResult::NOT_FOUND:
        return "not found";
    case RegistryResult::BUFFER_TOO_SMALL:
        return "buffer too small";
    case RegistryResult::DAMAGED:
        return "the registry file is damaged";
    case RegistryResult::IO_ERROR:
        return "the registry file cannot be read or written";
    case RegistryResult::INVALID_ARGUMENT:
        return "invalid argument";
    }
    return "unknown result";
}

void SetRegistryStopBeforeRenameForTest(int stop)
{
    g_stopBeforeRename = stop;
}

void ResetRegistrySeamsForTest()
{
    g_stopBeforeRename = 0;
}
