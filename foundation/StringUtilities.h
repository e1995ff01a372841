// All string utilities in one include.
#pragma once

#include "foundation/FileNameSanitize.h"
#include "foundation/HexDigits.h"
#include "foundation/Md5.h"
#include "foundation/StringEscape.h"
#include "foundation/StringSearch.h"
#include "foundation/StringSplit.h"
#include "foundation/Unscramble.h"
#include "foundation/VersionText.h"
