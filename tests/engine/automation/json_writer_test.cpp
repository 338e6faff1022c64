/*
 * Compares the writer's whole output and its string escaping with exact expected text, so a change
 * of layout shows up here too.
 */
#include "engine/automation/JsonWriter.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(JsonWriterTest, NestsObjectsAndArraysWithCommasAndIndents) {
  JsonWriter w;
  w.BeginObject();
  w.Key("name");
  w.String("Next");
  w.Key("rect");
  w.BeginArray();
  w.Number(1.5);
  w.Number(-2);
  w.EndArray();
  w.Key("empty");
  w.BeginArray();
  w.EndArray();
  w.Key("on");
  w.Bool(true);
  w.Key("none");
  w.Null();
  w.Key("nan");
  // JSON has no NaN, so the number is written as null and the document stays readable.
  w.Number(std::nan(""));
  w.EndObject();
  EXPECT_EQ(w.Text(), "{\n  \"name\": \"Next\",\n  \"rect\": [\n    1.5,\n    -2\n  ],\n  \"empty\": [],\n"
                      "  \"on\": true,\n  \"none\": null,\n  \"nan\": null\n}");
}

TEST(JsonWriterTest, EscapesWhatJsonCannotCarryAndKeepsUtf8) {
  struct Case {
    const char* In;
    const char* Out;
  } cases[] = {
      {"say \"hi\"", "say \\\"hi\\\""}, {"a\\b", "a\\\\b"},          {"line\nnext\ttab", "line\\nnext\\ttab"},
      {"\x01\x1f", "\\u0001\\u001f"},  {"Fête 🎀", "Fête 🎀"},     {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonWriter::Escape(c.In), c.Out) << c.In;
}

}  // namespace
