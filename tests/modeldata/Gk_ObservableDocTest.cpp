/*
 * Checks the process-wide registry of folders, options and observables, and the observers hung on
 * it, from the path walk up to the notifications that reach an observer. Most tests create an
 * entry by path, look it up again or attach recorders to it, call setters on a wrapper, and
 * compare the lines the recorders left in a NotificationLog with the expected ones. The tree
 * outlives each test, so paths go through P to get a top folder of their own for the run.
 * Observers here are locals, so they must be detached before they are destroyed. The debug stream,
 * the abort flag and the thread pool are shared by the process too, and the tests that touch them
 * put them back.
 */
#include <vexobase/modeldata/Gk_ObservableDoc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <modeldata/RecordingObservers.h>
#include <modeldata/RegistryPaths.h>
#include <support/PoolTestSupport.h>
#include <vexobase/concurrency/VEXOSingletonThreadPool.h>
#include <vexobase/core/Gk_ErrMgr.h>
#include <vexobase/core/VEXOException.h>
#include <vexobase/modeldata/Gk_CPUTime.h>
#include <vexobase/modeldata/Gk_Nest.h>
#include <vexobase/modeldata/Gk_Observable.h>
#include <vexobase/options/VEXOOption.h>
#include <vexobase/stream/VEXOStreamFormatter.h>
#include <vexobase/stream/VEXOStringOutputStream.h>
#include <vexobase/text/Gk_ROString.h>
#include <vexobase/text/VEXOString.h>

// The registry is one tree for the whole process: each test works below a
// top folder of its own (P), and detaches the observers it attached.

namespace {

using Doc = Gk_ObservableDoc;

// The folder reached from the root through the children of these names;
// null when one is missing.
VEXORoloNode* folderAt(const std::vector<const char*>& names) {
  // An empty list of names skips the loop and gives the root itself, which the walk cases use for
  // paths that enter no folder.
  VEXORoloNode* folder = Gk_Nest::fetchRoot();
  for (const char* name : names) {
    VEXORoloNode* next = nullptr;
    VEXODynamicArray<VEXORoloNode*> children = folder->getChildren();
    // Stops at the first child with the name. A failed search leaves next null, which ends the
    // whole descent rather than going on from the wrong folder.
    for (int i = 0; i < children.size() && next == nullptr; ++i) {
      if (children[i]->getName() == name)
        next = children[i];
    }
    if (next == nullptr)
      return nullptr;
    folder = next;
  }
  return folder;
}

// Keeps the order of getChildren, so a comparison with a literal list also checks the order in
// which the folders were made.
std::vector<std::string> childNames(const VEXORoloNode* folder) {
  std::vector<std::string> names;
  VEXODynamicArray<VEXORoloNode*> children = folder->getChildren();
  for (int i = 0; i < children.size(); ++i)
    names.push_back(text(children[i]->getName()));
  return names;
}

// Takes a copy, so the caller's lines keep their order and a temporary can be passed directly.
std::vector<std::string> sorted(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

// A final newline adds no empty entry: "a\nb\n" gives the two lines "a" and "b".
std::vector<std::string> splitLines(const std::string& all) {
  std::vector<std::string> lines;
  std::istringstream in(all);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// Collects the debug lines of the wrappers for one test.
class DebugCapture {
public:
  DebugCapture() : previous_(Doc::installDebugStream(&out_)) {}
  // The destructor body runs before the members are destroyed, so the former stream is back in
  // place while out_ still exists. Without this, later wrappers would write to a dead stream.
  ~DebugCapture() { Doc::installDebugStream(previous_); }
  std::vector<std::string> lines() const { return splitLines(out_.contents()); }

private:
  // Must stay declared before previous_: members are built in this order, and the initializer of
  // previous_ already hands out the address of this stream.
  VEXOStringOutputStream out_;
  VEXOOutputStream* previous_;
};

// Opens the locked lookup that derived observables use.
struct OpenObservable : Gk_Observable {
  using Gk_Observable::fetch;
};

TEST(Gk_CPUTimeTest, CountsTicksOfAThousandthSecond) {
  // The values are chosen as sums of powers of two (1.5, 1.75, -0.25), so exact comparison of
  // doubles works. The last step, 1750 - 2000 ticks, shows that a difference may go below zero.
  EXPECT_EQ(Gk_CPUTime().seconds(), 0.0);
  Gk_CPUTime t(1500);
  EXPECT_EQ(t.seconds(), 1.5);
  t += Gk_CPUTime(250);
  EXPECT_EQ(t.seconds(), 1.75);
  t -= Gk_CPUTime(2000);
  EXPECT_EQ(t.seconds(), -0.25);

  Gk_CPUTime start;
  start.now();
  Gk_CPUTime later;
  later.now();
  later -= start;
  EXPECT_GE(later.seconds(), 0.0);
}

TEST(Gk_ObserverTest, EachInterfaceReportsItsType) {
  NotificationLog log;
  const IntRecorder i(log, "i");
  const RealRecorder r(log, "r");
  const TextRecorder t(log, "t");
  const ProgressRecorder p(log, "p");
  const EntityRecorder e(log, "e");
  // Pins the numeric value each type has, not just that the types differ. The calls go through
  // base pointers, so the override of each interface is what answers.
  const std::pair<const Gk_Observer*, int> cases[] = {{&i, 0}, {&r, 1}, {&t, 2}, {&p, 3}, {&e, 4}};
  for (const auto& c : cases)
    EXPECT_EQ(c.first->getType(), c.second);
}

// A path, the names of the folders down to the one it leads to, and the
// item name left of it.
struct WalkCase {
  const char* path;
  std::vector<const char*> folder;
  const char* item;
};

TEST(Gk_NestTest, WalkStopsAtTheFolderOfTheItem) {
  // Sets up the folders walk, a and b. The last component names the observable and becomes no
  // folder, so the cases below have exactly these three to walk through.
  ASSERT_NE(Gk_Nest::fetchObservable(P("walk/a/b/item"), true), nullptr);
  // The walk goes down while whole components match and leaves the rest as the item. For
  // "walk/a/x/c" it enters walk and a, finds no x, and leaves "x/c". One leading "/" is skipped,
  // but a second counts as an empty component and stops the walk, so "//walk/a" stays at the root
  // with "/walk/a" left.
  const WalkCase cases[] = {
      {P("walk/a/b/c"), {P("walk"), "a", "b"}, "c"},
      {P("/walk/a/b/c"), {P("walk"), "a", "b"}, "c"},
      {P("walk/a/b"), {P("walk"), "a"}, "b"},
      {P("walk/a/x/c"), {P("walk"), "a"}, "x/c"},
      // A folder name matches whole components only.
      {P("walk/ab/c"), {P("walk")}, "ab/c"},
      {P("walk/a"), {P("walk")}, "a"},
      // A path that is a folder's path leads into it.
      {P("walk"), {P("walk")}, ""},
      {P("walk/a/"), {P("walk"), "a"}, ""},
      {P("walk//b"), {P("walk")}, "/b"},
      {P("//walk/a"), {}, P("/walk/a")},
      {"nowhere/x", {}, "nowhere/x"},
      {"", {}, ""},
      {"/", {}, ""},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.path);
    const VEXORoloNode* expected = folderAt(c.folder);
    ASSERT_NE(expected, nullptr);
    // The walk moves this string forward past the folders it entered, so each case needs a fresh
    // one, and the check after the call reads what remains.
    Gk_ROString path(c.path);
    EXPECT_EQ(Gk_Nest::fetch(&path, false), expected);
    EXPECT_STREQ(static_cast<const char*>(path), c.item);
  }
  // The failed walks through x would have shown up here as a second child next to b.
  EXPECT_EQ(childNames(folderAt({P("walk"), "a"})), std::vector<std::string>{"b"}) << "lookups made nothing";
  EXPECT_EQ(folderAt({"nowhere"}), nullptr);
}

TEST(Gk_NestTest, CreatingWalkMakesEachMissingFolderOnce) {
  // In order: each walk sees the folders the ones before it made.
  const WalkCase cases[] = {
      {P("make/a/b/leaf"), {P("make"), "a", "b"}, "leaf"},
      {P("make/a/c/d/leaf"), {P("make"), "a", "c", "d"}, "leaf"},
      {P("/make/a/b/other"), {P("make"), "a", "b"}, "other"},
      {P("make/a/e/"), {P("make"), "a", "e"}, ""},
      // Nothing of an empty name is made.
      {P("make//x/y"), {P("make")}, "/x/y"},
      {P("make/a/c//z"), {P("make"), "a", "c"}, "/z"},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.path);
    Gk_ROString path(c.path);
    Gk_Nest* folder = Gk_Nest::fetch(&path, true);
    // The expected folder is looked up after the creating walk, since before it the folder may not
    // exist yet.
    EXPECT_EQ(folder, folderAt(c.folder));
    EXPECT_STREQ(static_cast<const char*>(path), c.item);
  }
  // Neither the item names nor anything behind an empty component turned into folders: x and y of
  // "make//x/y" are absent here, and z of "make/a/c//z" is absent under c.
  EXPECT_EQ(childNames(folderAt({P("make")})), std::vector<std::string>{"a"});
  // New folders go to the end, so the list shows the order of the cases: b from the first, c from
  // the second, e from the fourth.
  EXPECT_EQ(childNames(folderAt({P("make"), "a"})), (std::vector<std::string>{"b", "c", "e"}));
  EXPECT_EQ(childNames(folderAt({P("make"), "a", "c"})), std::vector<std::string>{"d"});
}

TEST(Gk_NestTest, OptionsAreFoundByTheirAsciiNameFromTheLast) {
  EXPECT_EQ(Gk_Nest::GetOption(P("opts/x/speed"), false), nullptr);
  EXPECT_EQ(folderAt({P("opts")}), nullptr) << "a lookup without create makes no folder";

  VEXOOption* speed = Gk_Nest::GetOption(P("opts/x/speed"), true);
  ASSERT_NE(speed, nullptr);
  // Asking with create again returns the option already there. The leading "/" in the next lookup
  // makes no difference either.
  EXPECT_EQ(Gk_Nest::GetOption(P("opts/x/speed"), true), speed);
  EXPECT_EQ(Gk_Nest::GetOption(P("/opts/x/speed"), false), speed);
  // The new option is untyped; its first value fixes the type.
  VEXOString name;
  // An option without a value gives no name yet, although the path lookup above already finds it
  // by "speed".
  EXPECT_EQ(speed->GetName(name), VEXO_RESULT_NO_VALUE);
  ASSERT_EQ(speed->SetValue(3), VEXO_RESULT_SUCCESS);
  ASSERT_EQ(speed->GetName(name), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(name, VEXOString("speed"));

  // Characters outside ASCII compare as "_".
  speed->ChangeName(VEXOString(std::string_view("vit\xC3\xA9sse")));
  EXPECT_EQ(Gk_Nest::GetOption(P("opts/x/vit_sse"), false), speed);
  EXPECT_EQ(Gk_Nest::GetOption(P("opts/x/speed"), false), nullptr);

  // When names repeat, the option made last wins.
  VEXOOption* first = Gk_Nest::GetOption(P("opts/x/k1"), true);
  VEXOOption* second = Gk_Nest::GetOption(P("opts/x/k2"), true);
  // Creating "k1" twice would return the first option, so the duplicate has to come from renaming
  // a second one.
  second->ChangeName(VEXOString("k1"));
  EXPECT_EQ(Gk_Nest::GetOption(P("opts/x/k1"), false), second);
  EXPECT_NE(first, second);

  VEXODynamicArray<VEXOOption*> options = folderAt({P("opts"), "x"})->getOptions();
  // The three are speed, first and second in the order they were made. The lookups without create
  // in between added none.
  ASSERT_EQ(options.size(), 3);
  EXPECT_EQ(options[0], speed);
  EXPECT_EQ(options[2], second);
}

TEST(Gk_NestTest, ObservablesAreFoundByTheirCurrentNameFromTheFirst) {
  Gk_Observable* first = Gk_Nest::fetchObservable(P("names/o1"), true);
  Gk_Observable* second = Gk_Nest::fetchObservable(P("names/o2"), true);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // A new observable starts with the last component of its path as its value, and that value is
  // also the name it is found by.
  EXPECT_EQ(first->getValue(), "o1");
  EXPECT_EQ(first->getType(), Gk_Observable::NoType);
  EXPECT_EQ(first->getObservers().GetCount(), 0);
  EXPECT_EQ(first->getObservers().GetSlotCount(), 17);

  // Both now hold "o1" and the earlier one is found, the reverse of the rule for options. Once
  // first is renamed below, the same path leads to second.
  second->setValue("o1");
  EXPECT_EQ(Gk_Nest::fetchObservable(P("names/o1"), false), first);
  first->setValue("renamed");
  EXPECT_EQ(Gk_Nest::fetchObservable(P("names/o1"), false), second);
  EXPECT_EQ(Gk_Nest::fetchObservable(P("names/renamed"), false), first);
  EXPECT_EQ(Gk_Nest::fetchObservable(P("names/o2"), false), nullptr);
  // The lookup opened by OpenObservable works on the same tree and the same current names. The
  // last of these calls makes o3, the third observable in the folder.
  EXPECT_EQ(OpenObservable::fetch(P("names/renamed"), false), first);
  EXPECT_EQ(OpenObservable::fetch(P("names/o3"), false), nullptr);
  EXPECT_NE(OpenObservable::fetch(P("names/o3"), true), nullptr);

  // A copy of a folder's items shares them.
  VEXORoloNode* folder = folderAt({P("names")});
  const Gk_Nest copy(*folder);
  // Made after the copy was taken, so finding o4 through the copy, as the fourth entry at index 3,
  // proves that the two share one list.
  Gk_Nest::fetchObservable(P("names/o4"), true);
  EXPECT_EQ(copy.getObservables().size(), 4);
  EXPECT_EQ(folder->getObservables()[3], copy.getObservables()[3]);

  VEXOStringOutputStream out;
  VEXOStreamFormatter f(&out);
  Gk_Nest::serialize(f);
  // Serializing writes nothing even though the registry holds folders, options and observables at
  // this point.
  EXPECT_STREQ(out.contents(), "");
}

TEST(Gk_NestTest, EveryLookupIsACancellationPoint) {
  Gk_ErrMgr::setAbort();
  EXPECT_THROW(Gk_Nest::GetOption(P("abort/x"), true), VEXOAbortException);
  // The exception uses up the request, so the flag has to be set again before the next lookup is
  // tried.
  EXPECT_FALSE(Gk_ErrMgr::shouldAbort());
  Gk_ErrMgr::setAbort();
  // Adding an observable walks the same tree, so it reacts to the flag as well. It throws before
  // handing back a wrapper.
  EXPECT_THROW(Doc::addObservable(P("abort/p"), Gk_Observer::Progress), VEXOAbortException);
  // The registry lock was released on the way out.
  EXPECT_NE(Doc::addObservable(P("abort/p"), Gk_Observer::Progress).getObservable(), nullptr);
}

TEST(Gk_ObservableDocTest, AddMakesTheFoldersAndFetchFindsTheSameObservable) {
  const Gk_ObsWraper added = Doc::addObservable(P("doc/a/b/c"), Gk_Observer::Progress);
  EXPECT_EQ(added.getName(), P("doc/a/b/c"));
  Gk_Observable* observable = added.getObservable();
  ASSERT_NE(observable, nullptr);
  EXPECT_EQ(observable->getType(), Gk_Observer::Progress);
  EXPECT_EQ(observable->getValue(), "c");
  ASSERT_NE(folderAt({P("doc"), "a", "b"}), nullptr);
  EXPECT_EQ(folderAt({P("doc"), "a", "b"})->getObservables()[0], observable);

  // The folder path and the leaf are joined with "/", so the wrapper has the same full name as one
  // fetched by the whole path.
  const Gk_ObsWraper byLeaf = Doc::fetchObservable(P("doc/a/b"), "c");
  EXPECT_EQ(byLeaf.getName(), P("doc/a/b/c"));
  EXPECT_EQ(byLeaf.getObservable(), observable);
  EXPECT_EQ(Doc::fetchObservable(P("doc/a/b/c")).getObservable(), observable);

  // A failed fetch still gives a usable wrapper: it carries the joined name, and only its
  // observable is null. Callers must test getObservable to tell the two apart.
  const Gk_ObsWraper missing = Doc::fetchObservable(P("doc/a/b"), "zz");
  EXPECT_EQ(missing.getName(), P("doc/a/b/zz"));
  EXPECT_EQ(missing.getObservable(), nullptr);
  EXPECT_EQ(Doc::fetchObservable(P("doc/a/b/zz")).getObservable(), nullptr) << "fetching makes nothing";

  // Adding again finds the same observable and gives it the new type.
  EXPECT_EQ(Doc::addObservable(P("doc/a/b/c"), Gk_Observer::IntValue).getObservable(), observable);
  // The type changes in place, so wrappers and pointers obtained earlier see the new type too.
  EXPECT_EQ(observable->getType(), Gk_Observer::IntValue);

  // A Unicode path is taken in ASCII.
  const Gk_ObsWraper unicode =
      Doc::addObservable(VEXOString(std::string_view(P("doc/\xC3\xA9t\xC3\xA9/p"))), Gk_Observer::TextValue);
  // Each accented letter takes two bytes but becomes one "_", so the folder is named "_t_" and the
  // plain ASCII path finds it.
  EXPECT_EQ(unicode.getName(), P("doc/_t_/p"));
  EXPECT_EQ(Doc::fetchObservable(P("doc/_t_"), "p").getObservable(), unicode.getObservable());

  const Gk_ObsWraper empty;
  EXPECT_EQ(empty.getName(), "");
  EXPECT_EQ(empty.getObservable(), nullptr);
}

TEST(Gk_ObservableDocTest, OnlyObserversOfTheObservablesTypeAttachOnce) {
  Doc::addObservable(P("attach/p"), Gk_Observer::Progress);
  const DetachOnExit detach(P("attach/p"));
  NotificationLog log;
  ProgressRecorder progress(log, "progress");
  ProgressRecorder another(log, "another");
  RealRecorder real(log, "real");

  // Attaching reports failure by returning false in all three cases here: wrong type, null
  // observer, and a path that leads to no observable.
  EXPECT_FALSE(Doc::attachObserver(P("attach/p"), &real));
  EXPECT_FALSE(Doc::attachObserver(P("attach/p"), nullptr));
  EXPECT_FALSE(Doc::attachObserver(P("attach/missing"), &progress));
  EXPECT_TRUE(Doc::attachObserver(P("attach/p"), &progress));
  EXPECT_FALSE(Doc::attachObserver(P("attach/p"), &progress));
  EXPECT_TRUE(Doc::attachObserver(P("attach/p"), &another));
  const Gk_Observable* observable = Doc::fetchObservable(P("attach/p")).getObservable();
  EXPECT_EQ(observable->getObservers().GetCount(), 2);

  // Removal returns true only when the observer was attached, so the repeated removal of progress
  // below gives false.
  EXPECT_FALSE(Doc::removeObserver(P("attach/p"), &real));
  EXPECT_FALSE(Doc::removeObserver(P("attach/p"), nullptr));
  EXPECT_FALSE(Doc::removeObserver(P("attach/missing"), &progress));
  EXPECT_TRUE(Doc::removeObserver(P("attach/p"), &progress));
  EXPECT_FALSE(Doc::removeObserver(P("attach/p"), &progress));
  EXPECT_EQ(observable->getObservers().GetCount(), 1);
  EXPECT_TRUE(observable->getObservers().Contains(&another));

  // Past 12 observers the set grows; removing all resets it to 17 slots.
  std::vector<ProgressRecorder> many(20, ProgressRecorder(log, "many"));
  // The observers are told apart by address, so twenty copies with one name count as twenty. The
  // vector is filled beforehand and not resized while they are attached, which keeps those
  // addresses valid.
  for (ProgressRecorder& observer : many)
    ASSERT_TRUE(Doc::attachObserver(P("attach/p"), &observer));
  // One observer left from above plus the twenty new ones.
  EXPECT_EQ(observable->getObservers().GetCount(), 21);
  EXPECT_GT(observable->getObservers().GetSlotCount(), 17);
  Doc::removeAllObserver(P("attach/p"));
  EXPECT_EQ(observable->getObservers().GetCount(), 0);
  EXPECT_EQ(observable->getObservers().GetSlotCount(), 17);
  Doc::removeAllObserver(P("attach/missing"));
  // Attaching, refusing and removing observers sends no notification of its own.
  EXPECT_TRUE(log.take().empty());
}

// An observable whose type changed between attachments holds observers of
// every type; each setter reaches the observers of its type with the value
// and the others with the plain notification.
TEST(Gk_ObservableDocTest, SettersNotifyByType) {
  NotificationLog log;
  IntRecorder intObserver(log, "int");
  RealRecorder realObserver(log, "real");
  TextRecorder textObserver(log, "text");
  ProgressRecorder progressObserver(log, "progress");
  EntityRecorder entityObserver(log, "entity");
  const std::pair<Gk_Observer*, Gk_Observer::Type> observers[] = {
      {&intObserver, Gk_Observer::IntValue},          {&realObserver, Gk_Observer::RealValue},
      {&textObserver, Gk_Observer::TextValue},        {&progressObserver, Gk_Observer::Progress},
      {&entityObserver, Gk_Observer::EntityCallback},
  };
  // Declared after the observers, so it is destroyed before them and the observable holds no
  // pointer to a dead observer.
  const DetachOnExit detach(P("notify/all"));
  Gk_ObsWraper wrapper;
  for (const auto& o : observers) {
    // Attaching checks the type the observable has at that moment, so it is retyped before each
    // observer. Those attached earlier stay, and the final type, EntityCallback, does not keep the
    // other setters from working.
    wrapper = Doc::addObservable(P("notify/all"), o.second);
    ASSERT_TRUE(Doc::attachObserver(P("notify/all"), o.first));
  }

  int first = 0;
  int second = 0;
  std::ostringstream pointers;
  // Pointers have no fixed text form, so the expected line is built with the same stream output
  // that the recorder uses.
  pointers << "entity setEntityCallback " << static_cast<void*>(&first) << ' ' << static_cast<void*>(&second);

  struct Case {
    const char* what;
    std::function<void()> call;
    const char* receiver;
    std::string line;
  };
  const Case cases[] = {
      {"setInt", [&] { wrapper.setInt(5); }, "int", "int setInt 5"},
      {"setDouble", [&] { wrapper.setDouble(0.25); }, "real", "real setDouble 0.25"},
      {"setString", [&] { wrapper.setString("abc"); }, "text", "text setString abc"},
      {"setEntityCallback", [&] { wrapper.setEntityCallback(&first, &second); }, "entity", pointers.str()},
      {"setMax", [&] { wrapper.setMax(10); }, "progress", "progress setMax 10"},
      {"setDone", [&] { wrapper.setDone(4); }, "progress", "progress setDone 4"},
      {"setIntInfo", [&] { wrapper.setIntInfo(-7); }, "progress", "progress setIntInfo -7"},
      {"setDoubleInfo", [&] { wrapper.setDoubleInfo(1.5); }, "progress", "progress setDoubleInfo 1.5"},
      {"setStringInfo", [&] { wrapper.setStringInfo("info"); }, "progress", "progress setStringInfo info"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.call();
    // For setInt(5) this becomes "int setInt 5" plus "real notify", "text notify", "progress
    // notify" and "entity notify": one line for each of the five observers.
    std::vector<std::string> expected = {c.line};
    for (const char* name : {"int", "real", "text", "progress", "entity"}) {
      if (std::string(name) != c.receiver)
        expected.push_back(std::string(name) + " notify");
    }
    // Both sides are sorted because the order in which the observers are reached is not part of
    // what is tested.
    EXPECT_EQ(sorted(log.take()), sorted(expected));
  }

  wrapper.setOver();
  const std::vector<std::string> over = sorted(log.take());
  // Stops the test here on a wrong count, since the checks below index the five lines by their
  // sorted position.
  ASSERT_EQ(over.size(), 5u);
  EXPECT_EQ(over[0], "entity notify");
  EXPECT_EQ(over[1], "int notify");
  // The line ends in a measured time, so only its beginning is compared.
  EXPECT_EQ(over[2].rfind("progress setOver ", 0), 0u) << over[2];
  EXPECT_EQ(over[3], "real notify");
  EXPECT_EQ(over[4], "text notify");
}

// A host's own observer: it reports a type but none of the interfaces of
// the types, so every setter, that of its type too, sends it notify().
class TypeOnlyObserver : public Gk_Observer {
public:
  TypeOnlyObserver(NotificationLog& log, Type type) : log_(log), type_(type) {}
  Type getType() const override { return type_; }
  void notify() override { log_.add("plain notify"); }

private:
  NotificationLog& log_;
  Type type_;
};

TEST(Gk_ObservableDocTest, HostObserversOfTheBaseInterfaceAreNotifiedPlainly) {
  NotificationLog log;
  int entity = 0;
  struct Case {
    Gk_Observer::Type type;
    std::function<void(Gk_ObsWraper&)> set;
  };
  const Case cases[] = {
      {Gk_Observer::IntValue, [](Gk_ObsWraper& w) { w.setInt(1); }},
      {Gk_Observer::RealValue, [](Gk_ObsWraper& w) { w.setDouble(1.0); }},
      {Gk_Observer::TextValue, [](Gk_ObsWraper& w) { w.setString("x"); }},
      {Gk_Observer::EntityCallback, [&](Gk_ObsWraper& w) { w.setEntityCallback(&entity, &entity); }},
      {Gk_Observer::Progress,
       [](Gk_ObsWraper& w) {
         w.setMax(3);
         w.setDone(1);
         w.setOver();
       }},
  };
  const DetachOnExit detach(P("notify/plain"));
  // The observable is reused for all types, and each round retypes it and attaches observers that
  // live only for that round.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    TypeOnlyObserver plain(log, c.type);
    IntRecorder other(log, "int");
    Gk_ObsWraper wrapper = Doc::addObservable(P("notify/plain"), c.type);
    ASSERT_TRUE(Doc::attachObserver(P("notify/plain"), &plain));
    // The attempt itself matters: in the IntValue round it succeeds and the recorder takes part,
    // while in the others it is refused.
    EXPECT_EQ(Doc::attachObserver(P("notify/plain"), &other), c.type == Gk_Observer::IntValue);
    c.set(wrapper);
    // An additional setter of another type, sent in every round, which the plain observer must
    // also receive as notify.
    wrapper.setIntInfo(2);
    std::vector<std::string> lines = log.take();
    // Drops what the int recorder wrote, "int setInt 1" from the setter and "int notify" from
    // setIntInfo, so that only the lines of the plain observer are left to count.
    lines.erase(std::remove(lines.begin(), lines.end(), "int notify"), lines.end());
    lines.erase(std::remove(lines.begin(), lines.end(), "int setInt 1"), lines.end());
    // Progress makes three calls in its set function plus setIntInfo, which is 4. The other types
    // make one call plus setIntInfo, which is 2.
    const size_t setters = c.type == Gk_Observer::Progress ? 4 : 2;
    EXPECT_EQ(lines, std::vector<std::string>(setters, "plain notify"));
    // Must come before the end of the round, when plain and other are destroyed. The guard above
    // would act only after the whole loop.
    Doc::removeAllObserver(P("notify/plain"));
  }
}

TEST(Gk_ObservableDocTest, DebugLinesShowThePhasesIndented) {
  DebugCapture capture;
  Gk_ObsWraper wrapper = Doc::addObservable(P("dbg/p"), Gk_Observer::Progress);
  wrapper.setMax(10);
  wrapper.setDone(3);
  wrapper.setInt(5);
  wrapper.setDouble(0.5);
  wrapper.setString("abc");
  wrapper.setIntInfo(1);
  wrapper.setDoubleInfo(2.0);
  wrapper.setStringInfo("info");
  // Writes no debug line: the expected list goes from the "info" line straight to the nested
  // start.
  wrapper.setEntityCallback(nullptr, nullptr);
  wrapper.setMax(2);
  wrapper.setDone(1);
  wrapper.setOver();
  wrapper.setOver();
  // A wrapper for a path that does not exist writes its lines too.
  Gk_ObsWraper missing = Doc::fetchObservable(P("dbg"), "none");
  missing.setDone(7);

  // A start line is written at the current depth and what follows moves in by four blanks, while
  // an over line first moves back. So the nested setMax(2) and its setOver both stand at four
  // blanks, with setDone(1) between them at eight. The last line is at depth zero again because
  // both phases were closed.
  const std::vector<std::string> expected = {
      P("dbg/p( start) : 10"),    P("    dbg/p : 3"),     P("    dbg/p : 5"),       P("    dbg/p : 0.5"),
      P("    dbg/p : abc"),       P("    dbg/p : 1"),     P("    dbg/p : 2.0"),     P("    dbg/p : info"),
      P("    dbg/p( start) : 2"), P("        dbg/p : 1"), P("    dbg/p( over) : "), P("dbg/p( over) : "),
      P("dbg/none : 7"),
  };
  const std::vector<std::string> lines = capture.lines();
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The over lines end with the seconds the phase took.
    const bool over = expected[i].find("( over)") != std::string::npos;
    if (over) {
      EXPECT_EQ(lines[i].rfind(expected[i], 0), 0u) << lines[i];
      // Reads the number right after the expected prefix. The time differs from run to run, so it
      // is only checked to be a number that is not negative.
      EXPECT_GE(std::stod(lines[i].substr(expected[i].size())), 0.0) << lines[i];
    } else {
      EXPECT_EQ(lines[i], expected[i]);
    }
  }
}

TEST(Gk_ObservableDocTest, DebugStreamIsInstalledAndGivenBack) {
  VEXOStringOutputStream first;
  VEXOStringOutputStream second;
  VEXOOutputStream* before = Doc::installDebugStream(&first);
  // Installing returns the stream that was active until then, which lets callers nest and restore.
  EXPECT_EQ(Doc::installDebugStream(&second), &first);
  // A wrapper without an observable still writes its line, using the name it was given, and only
  // to the stream installed last.
  Gk_ObsWraper(nullptr, P("stream/x")).setInt(1);
  // The former stream has to be back before first and second go out of scope at the end of the
  // test.
  EXPECT_EQ(Doc::installDebugStream(before), &second);
  EXPECT_STREQ(first.contents(), "");
  EXPECT_STREQ(second.contents(), P("stream/x : 1\n"));
}

class Gk_ObsWraperTimingTest : public ::testing::Test {
protected:
  void TearDown() override {
    // Shuts down until the pool no longer reports being ready, so the next test starts without
    // one. This runs before the environment members below are destroyed.
    while (VEXOSingletonThreadPool::IsReadyForUse())
      VEXOSingletonThreadPool::Shutdown();
  }

  ScopedEnv numThreads_{"TRL_NUM_THREADS", "2"};
  ScopedEnv noThreads_{"TRL_FORCE_NO_KEMA_THREADS", nullptr};
};

// setOver reports the seconds since setMax on the main thread only.
TEST_F(Gk_ObsWraperTimingTest, PhasesAreTimedOnTheMainThreadOnly) {
  struct Seconds : Gk_ProgressObserver {
    void setOver(double s) override { seconds.push_back(s); }
    std::vector<double> seconds;
  } observer;
  Doc::addObservable(P("timing/p"), Gk_Observer::Progress);
  // Placed after the observer so that it detaches it before the observer is destroyed.
  const DetachOnExit detach(P("timing/p"));
  ASSERT_TRUE(Doc::attachObserver(P("timing/p"), &observer));

  Gk_ObsWraper wrapper = Doc::fetchObservable(P("timing/p"));
  wrapper.setMax(1);
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  wrapper.setOver();

  // Started only now, so the first phase is timed entirely on the main thread, before any pool
  // exists.
  VEXOSingletonThreadPool::Initialize(true);
  ASSERT_TRUE(RunOnSeparateWorkers({[] {
    // Makes sure the job really left the main thread, since otherwise the zero time expected below
    // would be tested in the wrong place.
    ASSERT_NE(VEXOSingletonThreadPool::GetCurrentThreadID(), 0);
    Gk_ObsWraper onWorker = Doc::fetchObservable(P("timing/p"));
    onWorker.setMax(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    onWorker.setOver();
  }}));

  ASSERT_EQ(observer.seconds.size(), 2u);
  // The main thread slept 40 ms, and the bound of 35 ms leaves some room for a coarse clock.
  EXPECT_GE(observer.seconds[0], 0.035);
  EXPECT_LT(observer.seconds[0], 60.0);
  // The observer is still told that the worker's phase ended, but with exactly zero seconds
  // despite the 20 ms sleep.
  EXPECT_EQ(observer.seconds[1], 0.0);
}

} // namespace
