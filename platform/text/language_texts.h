// The language texts both sides read: the front-end text arrays and the language choice.
#pragma once

#include "frontend/shell/front_end_texts.h"
#include "platform/text/string_tables.h"
