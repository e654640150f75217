// The chat log: a fixed number of the most recent lines, newest at index 0.
#pragma once

#include <cstdint>

struct MessageLogEntry {
    char* text = nullptr;  // own copy, at most MESSAGE_LOG_LINE_MAX characters; null when none
    uint8_t sender = 0;    // the writer's player slot, 0..3
};

struct MessageLog {
    uint32_t capacity = 0;
    MessageLogEntry** entries = nullptr;  // capacity slots, null when empty
};

inline constexpr uint32_t CHAT_LOG_CAPACITY = 20;
inline constexpr uint32_t MESSAGE_LOG_LINE_MAX = 255;

// The chat of a network game; null outside network play.
extern MessageLog* ChatLog;

// Makes ChatLog when it does not exist; an existing log keeps its lines.
void CreateMessageLog();
// Frees ChatLog; it becomes null.
void DestroyChatLog();
MessageLog* InitMessageLog(uint32_t capacity);
void FreeMessageLog(MessageLog* log);

// Adds a line at index 0; the oldest falls out of a full log. Nothing when no entry can
// be made.
void MessageLogAdd(MessageLog* log, uint8_t sender, const char* text);
// Entry n, or null for a null log, an index outside the log or an empty slot.
const MessageLogEntry* MessageLogGet(const MessageLog* log, uint32_t n);
