/*
 * Finds the key, and whether shift is held, that types a given character. A lookup goes to the
 * installed layout when there is one and otherwise to the built-in US table. The result holds the
 * key code with HOST_KEY_SCAN_SHIFT added for shifted characters, or -1 when the US table has no
 * key for it.
 */
#include "host/window/keyboard_layout.h"

#include "host/window/virtual_keys.h"

namespace {

// The US PC layout over printable ASCII.
int16_t UsLayout(char character)
{
    const int c = static_cast<unsigned char>(character);
    if (c >= 'A' && c <= 'Z')
        return static_cast<int16_t>(c | HOST_KEY_SCAN_SHIFT);
    // Both cases share the upper-case code: 'a' gives 65, and 'A' gives 65 with the shift flag.
    if (c >= 'a' && c <= 'z')
        return static_cast<int16_t>(c - 'a' + 'A');
    if (c >= '0' && c <= '9')
        return static_cast<int16_t>(c);
    struct Key {
        char character;
        int key;
        int shift;
    };
    // Shifted digits name the digit key by its character, so '!' is key '1' with shift.
    static const Key KEYS[] = {
        {' ', HOST_KEY_SPACE, 0},         {'!', '1', 1},
        {'@', '2', 1},                    {'#', '3', 1},
        {'$', '4', 1},                    {'%', '5', 1},
        {'^', '6', 1},                    {'&', '7', 1},
        {'*', '8', 1},                    {'(', '9', 1},
        {')', '0', 1},                    {';', HOST_KEY_SEMICOLON, 0},
        {':', HOST_KEY_SEMICOLON, 1},     {'=', HOST_KEY_EQUALS, 0},
        {'+', HOST_KEY_EQUALS, 1},        {',', HOST_KEY_COMMA, 0},
        {'<', HOST_KEY_COMMA, 1},         {'-', HOST_KEY_MINUS, 0},
        {'_', HOST_KEY_MINUS, 1},         {'.', HOST_KEY_PERIOD, 0},
        {'>', HOST_KEY_PERIOD, 1},        {'/', HOST_KEY_SLASH, 0},
        {'?', HOST_KEY_SLASH, 1},         {'`', HOST_KEY_BACKQUOTE, 0},
        {'~', HOST_KEY_BACKQUOTE, 1},     {'[', HOST_KEY_LEFT_BRACKET, 0},
        {'{', HOST_KEY_LEFT_BRACKET, 1},  {'\\', HOST_KEY_BACKSLASH, 0},
        {'|', HOST_KEY_BACKSLASH, 1},     {']', HOST_KEY_RIGHT_BRACKET, 0},
        {'}', HOST_KEY_RIGHT_BRACKET, 1}, {'\'', HOST_KEY_QUOTE, 0},
        {'"', HOST_KEY_QUOTE, 1},
    };
    for (const Key& k : KEYS)
        if (k.character == character)
            return static_cast<int16_t>(k.key | (k.shift ? HOST_KEY_SCAN_SHIFT : 0));
    // Reached by control characters, tab and newline included, and by bytes above '~'. All bits of
    // -1 are set, the shift flag too, so compare with -1 before testing flags.
    return -1;
}

HostKeyLayout g_layout = nullptr;

}  // namespace

int16_t HostKeyForCharacter(char character)
{
    // An installed layout replaces the US one entirely; its answer is returned as it is, with no
    // second lookup.
    return g_layout ? g_layout(character) : UsLayout(character);
}

void SetKeyLayoutForTest(HostKeyLayout layout)
{
    // Stays in force until the next call; null brings the US layout back.
    g_layout = layout;
}
