// Reads one record of the run log (a flat JSON object of strings, numbers and
// nulls) into its fields, each kept as its JSON text ("\"cue\"", "12.48",
// "null"). Anything else gives nullopt.
#pragma once

#include <map>
#include <optional>
#include <string>

using JsonRecord = std::map<std::string, std::string>;

std::optional<JsonRecord> ParseJsonRecord(const std::string& line);

// A string field's text without its quotes; the text itself otherwise.
std::string Unquoted(const std::string& json);
