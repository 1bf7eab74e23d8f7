#pragma once
// Text helpers of the services' log lines and event names.
#include <string>
#include <string_view>
#include <vector>

// Replaces "{0}", "{1}", ... by the values in order.
std::string formatPlaces(std::string_view pattern, const std::vector<std::string>& values);
// A number in general decimal form: the shortest text that reads back as the same value.
std::string formatGeneral(double value);
std::string formatGeneral(float value);
