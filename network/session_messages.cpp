#include "network/session_messages.h"

