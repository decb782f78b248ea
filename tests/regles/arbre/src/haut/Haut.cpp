#include "haut/Haut.h"
#include "milieu/Milieu.h"
#include "bas/Bas.h"
