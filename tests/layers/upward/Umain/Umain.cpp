#include "report/rows.h"
#include "log/x.h"
