// Every value class of the library and the factory by type code.
#pragma once

#include "metadata/values/tav_datetime.h"
#include "metadata/values/tav_gps.h"
#include "metadata/values/tav_helpers.h"
#include "metadata/values/tav_numeric.h"
#include "metadata/values/tav_object.h"
#include "metadata/values/tav_text.h"
#include "metadata/values/tav_var.h"
