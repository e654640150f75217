/*
 * Keeps the lines in an array of heap entries that the log owns, and makes room for a new one by
 * shifting the rest down a slot. Failed allocations are absorbed rather than thrown, and a null
 * log is accepted throughout.
 */
#include "network/message_log.h"

#include <cstring>
#include <new>

MessageLog* ChatLog = nullptr;

namespace {

void FreeEntry(MessageLogEntry* entry)
{
    if (!entry)
        return;
    delete[] entry->text;
    delete entry;
}

}  // namespace

void CreateMessageLog()
{
    if (!ChatLog)
        ChatLog = InitMessageLog(CHAT_LOG_CAPACITY);
}

void DestroyChatLog()
{
    FreeMessageLog(ChatLog);
    ChatLog = nullptr;
}

MessageLog* InitMessageLog(uint32_t capacity)
{
    auto* log = new (std::nothrow) MessageLog;
    if (!log)
        return nullptr;
    // The empty parentheses null each slot, which the lookup and the freeing take as no line yet.
    log->entries = new (std::nothrow) MessageLogEntry*[capacity]();
    if (!log->entries) {
        delete log;
        return nullptr;
    }
    log->capacity = capacity;
    return log;
}

void FreeMessageLog(MessageLog* log)
{
    if (!log)
        return;
    for (uint32_t i = 0; i < log->capacity; i++)
        FreeEntry(log->entries[i]);
    delete[] log->entries;
    delete log;
}

void MessageLogAdd(MessageLog* log, uint8_t sender, const char* text)
{
    if (!log || log->capacity == 0)
        return;
    auto* carried = new (std::nothrow) MessageLogEntry;
    if (!carried)
        return;
    carried->sender = sender;
    if (text) {
        const size_t length = strnlen(text, MESSAGE_LOG_LINE_MAX);
        // If this fails, the entry still goes in with its sender and a null text.
        carried->text = new (std::nothrow) char[length + 1];
        if (carried->text) {
            std::memcpy(carried->text, text, length);
            carried->text[length] = '\0';
        }
    }
    // Each slot passes its old entry on: B, A, null becomes C, B, A with null left over; adding D
    // then pushes A out to be freed.
    for (uint32_t i = 0; i < log->capacity; i++) {
        MessageLogEntry* previous = log->entries[i];
        log->entries[i] = carried;
        carried = previous;
    }
    FreeEntry(carried);
}

const MessageLogEntry* MessageLogGet(const MessageLog* log, uint32_t n)
{
    if (!log || n >= log->capacity)
        return nullptr;
    return log->entries[n];
}
