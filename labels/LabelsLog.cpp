/*
 * Defines the one category object behind lcLabels(), filterable as zarvo.labels.
 */
#include "labels/LabelsLog.h"

Q_LOGGING_CATEGORY(lcLabels, "zarvo.labels")
