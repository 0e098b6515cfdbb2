// The rules engine and the computer opponent: plain logic over fixed-size records,
// standard library only, nothing allocated while playing or searching.
#pragma once

#include "check.h"
#include "clock.h"
#include "execute.h"
#include "movegen.h"
#include "movelog.h"
#include "patterns.h"
#include "position.h"
#include "random.h"
#include "choice.h"
#include "search.h"
