// The heavy headers nearly every test includes, compiled once per test program.
#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
