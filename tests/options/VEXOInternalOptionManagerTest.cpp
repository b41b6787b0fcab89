/*
 * Checks the option manager, which is reached through static functions only, with TextOf as the
 * reading helper. The options outlive each test and nothing here clears them, so the tests work
 * under separate name prefixes. Adding under a known name, in whatever letter case, gives back the
 * existing object, and its value changes only when the types agree. The last test carries values
 * from one component's options to another's.
 */
#include <string>

#include <gtest/gtest.h>

#include <support/EventRecorder.h>
#include <vexobase/options/VEXOInternalOptionManager.h>

#include "OptionsTestSupport.h"

namespace {

using Manager = VEXOInternalOptionManager;

std::string TextOf(const VEXOOption* option) {
  VEXOString text;
  return option != nullptr && option->GetValue(text).IsSuccess() ? toUtf8(text) : "<none>";
}

TEST(VEXOInternalOptionManagerTest, OneOptionPerName) {
  VEXOOption* first = Manager::AddOption(VEXOString("/XTest/A"), 1);
  ASSERT_NE(first, nullptr);
  EventRecorder recorder;
  // Text offered to the int option is refused with one event, yet the caller still gets the
  // existing option back.
  EXPECT_EQ(Manager::AddOption(VEXOString("/XTest/A"), VEXOString("x")), first);
  EXPECT_EQ(recorder.events.size(), 1u);
  EXPECT_EQ(TextOf(first), "1");
  EXPECT_EQ(Manager::AddOption(VEXOString("/xtest/a"), 5), first);
  EXPECT_EQ(TextOf(first), "5");
  EXPECT_EQ(Manager::GetOption(VEXOString("/XTEST/A")), first);

  // Asked twice, because a lookup that made an entry would show only in the second call.
  EXPECT_EQ(Manager::GetOption(VEXOString("/XTest/Never")), nullptr);
  EXPECT_EQ(Manager::GetOption(VEXOString("/XTest/Never")), nullptr);

  // The pointer handed out earlier must survive this growth. The last value is 99 * 0.5 = 49.5.
  for (int i = 0; i < 100; ++i)
    Manager::AddOption(VEXOString(("/XTest/Many" + std::to_string(i)).c_str()), i * 0.5);
  EXPECT_EQ(Manager::GetOption(VEXOString("/XTest/A")), first);
  EXPECT_EQ(TextOf(Manager::GetOption(VEXOString("/XTest/Many99"))), "49.5");
}

TEST(VEXOInternalOptionManagerTest, LiteralTextIsAStringValue) {
  // A literal must not be taken as the bool true.
  VEXOOption* text = Manager::AddOption("/XTest/Literal", "fast");
  ASSERT_NE(text, nullptr);
  VEXOValue::VEXOValueType type = VEXOValue::VEXOValueType(0);
  EXPECT_EQ(text->GetValueType(type), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(type, VEXOValue::VEXOValueType(4));
  EXPECT_EQ(TextOf(text), "fast");

  VEXOOption* number = Manager::AddOption("/XTest/LiteralInt", 1);
  EventRecorder recorder;
  EXPECT_EQ(Manager::AddOption("/XTest/LiteralInt", "x"), number);
  ASSERT_EQ(recorder.events.size(), 1u);
  EXPECT_NE(recorder.events[0].line.find("Specified type (string)"), std::string::npos) << recorder.events[0].line;
  EXPECT_EQ(TextOf(number), "1");
}

TEST(VEXOInternalOptionManagerTest, SynchronisesComponents) {
  Manager::AddOption(VEXOString("/XSrc/Write/UnitFactor"), 2.5);
  Manager::AddOption(VEXOString("/XSrc/Write/Author"), VEXOString("me"));
  Manager::AddOption(VEXOString("/XSrc/Read/Heal"), true);
  Manager::AddOption(VEXOString("/XDst/Write/UnitFactor"), 1.0);
  Manager::AddOption(VEXOString("/XDst/Write/Author"), VEXOString("you"));
  Manager::AddOption(VEXOString("/XOther/Write/UnitFactor"), 9.0);

  // Options pair up by what follows the component prefix: "/XSrc/Write/UnitFactor" sets
  // "/XDst/Write/UnitFactor" from 1.0 to 2.5.
  Manager::SynchOptionsBetweenComponents(VEXOString("/XSrc"), VEXOString("/XDst"));
  EXPECT_EQ(TextOf(Manager::GetOption(VEXOString("/XDst/Write/UnitFactor"))), "2.5");
  EXPECT_EQ(TextOf(Manager::GetOption(VEXOString("/XDst/Write/Author"))), "me");
  // Nothing is made under the target, nothing else changes.
  EXPECT_EQ(Manager::GetOption(VEXOString("/XDst/Read/Heal")), nullptr);
  EXPECT_EQ(TextOf(Manager::GetOption(VEXOString("/XOther/Write/UnitFactor"))), "9.0");
  EXPECT_EQ(TextOf(Manager::GetOption(VEXOString("/XSrc/Write/UnitFactor"))), "2.5");
}

} // namespace
