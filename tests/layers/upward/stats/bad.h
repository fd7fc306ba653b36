#pragma once

#include <cmath>
#include "stats/ok.h"
#include "report/rows.h"
