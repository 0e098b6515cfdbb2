// The rules engine and the computer opponent: plain logic over fixed-size records,
// standard library only, nothing allocated while playing or searching.
#pragma once

#include "engine/check.h"
#include "engine/clock.h"
#include "engine/execute.h"
#include "engine/movegen.h"
#include "engine/record.h"
#include "engine/patterns.h"
#include "engine/position.h"
#include "engine/random.h"
#include "opponent/choice.h"
#include "opponent/search.h"
