/*
 * Defines the category once; with no threshold given, every level starts enabled.
 */
#include "ui/Failures.h"

Q_LOGGING_CATEGORY(unexpectedFailures, "pares")
