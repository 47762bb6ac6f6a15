#include "draw_history.h"
