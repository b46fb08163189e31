// The class conventions every Korvane class builds on: include this one.
#pragma once

#include "frame/kvcheck.h"
#include "frame/kvdestroy.h"
#include "frame/kvsignal.h"
#include "frame/kvtype.h"
