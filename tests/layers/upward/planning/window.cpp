#include "Umain/Umain.h"
#include "stats/ok.h"
