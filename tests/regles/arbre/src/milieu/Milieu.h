#pragma once
#include "bas/Bas.h"
#include "milieu/Milieu.h"
#include "Local.h"
