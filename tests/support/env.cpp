#include "support/env.h"
