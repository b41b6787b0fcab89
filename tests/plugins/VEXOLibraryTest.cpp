#include <vexobase/plugins/VEXOLibrary.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <vexobase/files/VEXOEnvironment.h>
#include <vexobase/files/VEXOFilePath.h>
#include <vexobase/plugins/VEXOLibraryManager.h>
#include <vexobase/plugins/VEXOTraloLibrary.h>

#include <support/EventRecorder.h>

#include "ModuleEvents.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kNoModuleEvents;
const std::vector<std::string> kInit{"VEXOTestTranslator init"};
const std::vector<std::string> kInitTerm{"VEXOTestTranslator init", "VEXOTestTranslator term"};

std::string ModulePath(const std::string& name) { return std::string(VEXO_TEST_MODULE_DIR) + "/" + name + ".so"; }

// Whether the module file is mapped in the process, asked without loading it.
bool InProcess(const std::string& name) {
  void* module = dlopen(ModulePath(name).c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (module != nullptr)
    dlclose(module);
  return module != nullptr;
}

VEXOResult SetExtraDirectory(const std::string& directory) {
  VEXOString text(directory.c_str(), "UTF-8");
  return VEXOLibrary::AddDirectoryToPath(text);
}

using TranslatorAdd = int (*)(int, int);

// The test modules are found through the extra directory of the module
// search; every library the registry still holds alone is freed after each
// test, so that each starts with the modules out of the process (except
// VEXOTestResident, which the tests leave loaded on purpose).
class VEXOLibraryTest : public testing::Test {
protected:
  void SetUp() override {
    ModuleEvents().clear();
    ASSERT_EQ(SetExtraDirectory(VEXO_TEST_MODULE_DIR), VEXO_RESULT_SUCCESS);
  }

  void TearDown() override {
    EXPECT_EQ(VEXOLibraryManager::FreeLibraries(), VEXO_RESULT_SUCCESS);
    EXPECT_EQ(SetExtraDirectory(""), VEXO_RESULT_SUCCESS);
  }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const RecordedEvent& event : recorder_.events)
      lines.push_back(event.line);
    return lines;
  }

  EventRecorder recorder_;
};

TEST_F(VEXOLibraryTest, LibrariesOfOneNameShareOneModuleUntilNobodyHoldsThem) {
  std::optional<VEXOTraloLibrary> copy;
  {
    VEXOTraloLibrary first("VEXOTestTranslator", "InitializeTranslator", "TerminateTranslator", true);
    // Another spelling and other entry points: the registered library is
    // handed out with the entry points it was made with.
    VEXOTraloLibrary second("vexotesttranslator", "Missing", "Missing", true);
    EXPECT_FALSE(first.GetLibrary().IsValid());
    EXPECT_EQ(first.Load(), VEXO_RESULT_SUCCESS);
    EXPECT_EQ(second.Load(), VEXO_RESULT_SUCCESS);
    ASSERT_TRUE(first.GetLibrary().IsValid());
    EXPECT_EQ(first.GetLibrary().GetInstance(), second.GetLibrary().GetInstance());
    EXPECT_EQ(ModuleEvents(), kInit);

    void* function = nullptr;
    ASSERT_EQ(second.GetFunction("TranslatorAdd", function), VEXO_RESULT_SUCCESS);
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(reinterpret_cast<TranslatorAdd>(function)(2, 3), 5);
    EXPECT_TRUE(Lines().empty());
    copy.emplace(first);
  }
  // Held by the copy: nothing is freed.
  EXPECT_EQ(VEXOLibraryManager::FreeLibraries(), VEXO_RESULT_SUCCESS);
  EXPECT_TRUE(InProcess("VEXOTestTranslator"));
  EXPECT_EQ(ModuleEvents(), kInit);

  copy.reset();
  EXPECT_TRUE(InProcess("VEXOTestTranslator"));
  EXPECT_EQ(VEXOLibraryManager::FreeLibraries(), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(ModuleEvents(), kInitTerm);
  EXPECT_FALSE(InProcess("VEXOTestTranslator"));

  // A new holder after the free loads and initialises afresh.
  VEXOTraloLibrary again("VEXOTestTranslator", "InitializeTranslator", "TerminateTranslator", true);
  EXPECT_EQ(again.Load(), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(ModuleEvents().size(), 3u);
}

TEST_F(VEXOLibraryTest, EmptyEntryPointNamesLoadWithoutCallsOrMessages) {
  {
    VEXOTraloLibrary library("VEXOTestTranslator", "", "", true);
    void* function = nullptr;
    EXPECT_EQ(library.GetFunction("TranslatorAdd", function), VEXO_RESULT_SUCCESS);
    EXPECT_NE(function, nullptr);
    EXPECT_FALSE(library.GetLibrary()->IsInitialized());
  }
  EXPECT_EQ(VEXOLibraryManager::FreeLibraries(), VEXO_RESULT_SUCCESS);
  EXPECT_FALSE(InProcess("VEXOTestTranslator"));
  EXPECT_EQ(ModuleEvents(), kNoModuleEvents);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(VEXOLibraryTest, MissingEntryPointsAndExportsAreReportedOnEveryLookup) {
  const std::string noInit = "No InitializeTranslator function in VEXOTestBare library.\n";
  VEXOTraloLibrary bare("VEXOTestBare", "InitializeTranslator", "TerminateTranslator", true);

  // A missing initialisation entry point does not fail the load...
  EXPECT_EQ(bare.Load(), VEXO_RESULT_SUCCESS);
  ASSERT_EQ(recorder_.events.size(), 1u);
  EXPECT_EQ(recorder_.events[0].level, VEXO_LEVEL_ERROR);
  EXPECT_NE(recorder_.events[0].line.find(noInit), std::string::npos) << recorder_.events[0].line;

  // ...and is looked for again before every lookup.
  void* function = nullptr;
  EXPECT_EQ(bare.GetFunction("BareValue", function), VEXO_RESULT_SUCCESS);
  ASSERT_NE(function, nullptr);
  EXPECT_EQ(reinterpret_cast<int (*)()>(function)(), 42);
  EXPECT_EQ(recorder_.events.size(), 2u);

  function = &function;
  EXPECT_EQ(bare.GetFunction("Missing", function), VEXO_RESULT_FAILURE);
  EXPECT_EQ(function, nullptr);
  ASSERT_EQ(recorder_.events.size(), 4u);
  EXPECT_NE(recorder_.events[3].line.find("No Missing function in VEXOTestBare library.\n"), std::string::npos);
  EXPECT_FALSE(bare.GetLibrary()->IsInitialized());
}

TEST_F(VEXOLibraryTest, FilesThatAreNoModulesFailWithTheWarningAndAreTriedAgain) {
  std::string scratch = testing::TempDir() + "/vexo_modules_XXXXXX";
  ASSERT_NE(mkdtemp(scratch.data()), nullptr);
  std::ofstream(scratch + "/VEXOTestJunk.so") << "not a shared object\n";
  ASSERT_EQ(SetExtraDirectory(scratch), VEXO_RESULT_SUCCESS);

  for (const char* name : {"VEXOTestJunk", "VEXOTestNowhere"}) {
    SCOPED_TRACE(name);
    recorder_.events.clear();
    const std::string warning = std::string("Warning : ") + name + " library not loaded.";
    VEXOLibrary library(name, "InitializeTranslator", "TerminateTranslator");
    EXPECT_EQ(library.LoadAndInitialize(false), VEXO_RESULT_FAILURE);
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_EQ(library.LoadAndInitialize(true), VEXO_RESULT_FAILURE);
    ASSERT_EQ(recorder_.events.size(), 2u);
    EXPECT_EQ(recorder_.events[0].level, VEXO_LEVEL_WARNING);
    EXPECT_EQ(recorder_.events[0].line.find(warning), 0u) << recorder_.events[0].line;

    // A holder keeps the library it failed to load and answers success
    // from then on; lookups try the load again.
    VEXOTraloLibrary holder(name, "", "", true);
    EXPECT_EQ(holder.Load(), VEXO_RESULT_FAILURE);
    EXPECT_TRUE(holder.GetLibrary().IsValid());
    EXPECT_EQ(holder.Load(), VEXO_RESULT_SUCCESS);
    void* function = &function;
    EXPECT_EQ(holder.GetFunction("BareValue", function), VEXO_RESULT_FAILURE);
    EXPECT_EQ(function, &function);
    EXPECT_EQ(recorder_.events.size(), 4u);
  }
  fs::remove_all(scratch);
}

TEST_F(VEXOLibraryTest, NamesOf64CharactersOrMoreAreCutTo63) {
  const std::string base(63, 'n');
  const struct {
    std::string name;
    std::string kept;
  } cases[] = {
      {"VEXOTestTranslator", "VEXOTestTranslator"}, {base, base}, {base + "x", base},
      {base + std::string(40, 'y'), base},          {"", ""},
  };
  for (const auto& c : cases) {
    const VEXOLibrary library(VEXOString(c.name.c_str()), "", "");
    EXPECT_EQ(library.GetLibraryName(), c.kept);
  }

  // Two long names that share their first 63 characters are one library,
  // and loading it looks for the cut name.
  VEXOTraloLibrary first(VEXOString((base + "first").c_str()), "", "", true);
  VEXOTraloLibrary second(VEXOString((base + "second").c_str()), "", "", true);
  EXPECT_EQ(first.Load(), VEXO_RESULT_FAILURE);
  EXPECT_EQ(second.Load(), VEXO_RESULT_FAILURE);
  EXPECT_EQ(first.GetLibrary().GetInstance(), second.GetLibrary().GetInstance());
  ASSERT_EQ(recorder_.events.size(), 2u);
  EXPECT_EQ(recorder_.events[1].line.find("Warning : " + base + " library not loaded."), 0u);
}

TEST_F(VEXOLibraryTest, EmptyFunctionNameIsAnInvalidArgumentWithoutMessage) {
  VEXOLibrary library("VEXOTestTranslator", "InitializeTranslator", "TerminateTranslator");
  void* function = &function;
  EXPECT_EQ(library.GetFunction("", function), VEXO_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(function, &function);
  EXPECT_FALSE(library.IsLoaded());

  VEXOTraloLibrary holder("VEXOTestTranslator", "", "", true);
  EXPECT_EQ(holder.GetFunction("", function), VEXO_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(function, &function);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(VEXOLibraryTest, FinalizationTerminatesAndFreesUnloadableModules) {
  VEXOLibrary library("VEXOTestTranslator", "InitializeTranslator", "TerminateTranslator");
  EXPECT_EQ(library.LoadAndInitialize(false), VEXO_RESULT_SUCCESS);
  EXPECT_TRUE(library.IsInitialized());
  EXPECT_EQ(library.FinalizeAndUnload(), VEXO_RESULT_SUCCESS);
  EXPECT_FALSE(library.IsLoaded());
  EXPECT_FALSE(library.IsInitialized());
  EXPECT_FALSE(InProcess("VEXOTestTranslator"));
  EXPECT_EQ(ModuleEvents(), kInitTerm);
  // Finalising an unloaded library does nothing.
  EXPECT_EQ(library.FinalizeAndUnload(), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(ModuleEvents(), kInitTerm);
}

TEST_F(VEXOLibraryTest, WithoutTerminationEntryPointAReloadIsNotInitialisedAgain) {
  VEXOLibrary library("VEXOTestTranslator", "InitializeTranslator", "");
  EXPECT_EQ(library.LoadAndInitialize(false), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(library.FinalizeAndUnload(), VEXO_RESULT_SUCCESS);
  EXPECT_FALSE(library.IsLoaded());
  EXPECT_TRUE(library.IsInitialized());
  EXPECT_EQ(library.LoadAndInitialize(false), VEXO_RESULT_SUCCESS);
  EXPECT_TRUE(library.IsLoaded());
  EXPECT_EQ(ModuleEvents(), kInit);
}

TEST_F(VEXOLibraryTest, ModulesNotUnloadableStayInTheProcess) {
  VEXOLibrary library("VEXOTestResident", "", "");
  library.SetUnloadable(false);
  EXPECT_EQ(library.LoadAndInitialize(false), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(library.FinalizeAndUnload(), VEXO_RESULT_SUCCESS);
  EXPECT_TRUE(library.IsLoaded());
  EXPECT_TRUE(InProcess("VEXOTestResident"));
}

TEST_F(VEXOLibraryTest, CheckLoadabilityLoadsAndFinalisesAProbe) {
  VEXOString bare("VEXOTestBare");
  EXPECT_EQ(VEXOLibrary::CheckLoadability(bare, false, true), VEXO_RESULT_SUCCESS);
  EXPECT_FALSE(InProcess("VEXOTestBare"));

  VEXOString resident("VEXOTestResident");
  EXPECT_EQ(VEXOLibrary::CheckLoadability(resident, true, false), VEXO_RESULT_SUCCESS);
  EXPECT_TRUE(InProcess("VEXOTestResident"));
  EXPECT_TRUE(Lines().empty());

  VEXOString missing("VEXOTestNowhere");
  EXPECT_EQ(VEXOLibrary::CheckLoadability(missing, false, true), VEXO_RESULT_FAILURE);
  ASSERT_EQ(recorder_.events.size(), 1u);
  EXPECT_EQ(recorder_.events[0].line.find("Warning : VEXOTestNowhere library not loaded."), 0u);
}

TEST_F(VEXOLibraryTest, LoadOpensTheFileAsGivenWithoutInitialisation) {
  VEXOLibrary library("Elsewhere", "InitializeTranslator", "TerminateTranslator");
  EXPECT_EQ(library.Load(""), VEXO_RESULT_FAILURE);
  EXPECT_FALSE(library.IsLoaded());
  // No ".so" is added to a name given to Load.
  EXPECT_EQ(library.Load(VEXOString((std::string(VEXO_TEST_MODULE_DIR) + "/VEXOTestTranslator").c_str())),
            VEXO_RESULT_FAILURE);
  EXPECT_EQ(library.Load(VEXOString(ModulePath("VEXOTestTranslator").c_str())), VEXO_RESULT_SUCCESS);
  EXPECT_TRUE(library.IsLoaded());
  EXPECT_EQ(ModuleEvents(), kNoModuleEvents);
  // Loading another file lets the first module go.
  EXPECT_EQ(library.Load(VEXOString(ModulePath("VEXOTestBare").c_str())), VEXO_RESULT_SUCCESS);
  EXPECT_FALSE(InProcess("VEXOTestTranslator"));
  EXPECT_EQ(library.FinalizeAndUnload(), VEXO_RESULT_SUCCESS);
  EXPECT_FALSE(InProcess("VEXOTestBare"));
  EXPECT_TRUE(Lines().empty());
}

TEST_F(VEXOLibraryTest, TheExtraDirectoryIsReplacedOrTakenAway) {
  std::string scratch = testing::TempDir() + "/vexo_modules_XXXXXX";
  ASSERT_NE(mkdtemp(scratch.data()), nullptr);
  VEXOString bare("VEXOTestBare");
  ASSERT_EQ(SetExtraDirectory(scratch), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(VEXOLibrary::CheckLoadability(bare, false, true), VEXO_RESULT_FAILURE);
  ASSERT_EQ(SetExtraDirectory(VEXO_TEST_MODULE_DIR), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(VEXOLibrary::CheckLoadability(bare, false, true), VEXO_RESULT_SUCCESS);
  ASSERT_EQ(SetExtraDirectory(""), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(VEXOLibrary::CheckLoadability(bare, false, true), VEXO_RESULT_FAILURE);
  // A directory too long for the platform is refused and changes nothing.
  ASSERT_EQ(SetExtraDirectory(VEXO_TEST_MODULE_DIR), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(SetExtraDirectory("/" + std::string(VEXO_MAX_PATH, 'd')), VEXO_RESULT_FAILURE);
  EXPECT_EQ(VEXOLibrary::CheckLoadability(bare, false, true), VEXO_RESULT_SUCCESS);
  fs::remove_all(scratch);
}

TEST(VEXOLibraryNames, FileNameIsTheAsciiNameWithTheModuleExtension) {
  const struct {
    const char* name;
    const char* file;
  } cases[] = {{"VEXOPerf", "VEXOPerf.so"}, {"a.b", "a.b.so"}, {"", ""}};
  for (const auto& c : cases) {
    VEXOString file("untouched");
    EXPECT_EQ(VEXOLibrary::GetArchSpecificActualName(c.name, true, file), VEXO_RESULT_SUCCESS);
    EXPECT_EQ(file, VEXOString(c.file)) << c.name;
  }
}

// A scratch tree of search directories; PATH is the test's own while it runs.
class VEXOLibrarySearchPathTest : public testing::Test {
protected:
  void SetUp() override {
    root_ = testing::TempDir() + "/vexo_dirinpath_XXXXXX";
    ASSERT_NE(mkdtemp(root_.data()), nullptr);
    for (const char* dir : {"a", "b", "c"})
      fs::create_directory(root_ + "/" + dir);
  }
  void TearDown() override { fs::remove_all(root_); }

  void Touch(const std::string& file) const { std::ofstream(root_ + "/" + file) << "x"; }
  std::string Dir(const std::string& name) const { return root_ + "/" + name; }

  std::string root_;
};

TEST_F(VEXOLibrarySearchPathTest, FindsTheFirstDirectoryHoldingTheLibraryOrProgram) {
  Touch("b/demo.so");
  Touch("c/demo.so");
  Touch("c/demo");
  // A directory of the file's name does not count.
  fs::create_directory(Dir("a/demo.so"));
  const VEXOEnvironmentVariableScoped path("PATH",
                                           VEXOString((Dir("a") + "::" + Dir("b") + ":" + Dir("c/")).c_str()));

  const struct {
    bool isLibrary;
    std::string directory;
  } cases[] = {
      {true, Dir("b") + "/"},
      // An entry that ends in "/" is reported with two in a row.
      {false, Dir("c") + "//"},
  };
  for (const auto& c : cases) {
    VEXOString directory("untouched");
    EXPECT_EQ(VEXOLibrary::GetDirInPath("demo", c.isLibrary, directory), VEXO_RESULT_SUCCESS);
    EXPECT_EQ(directory.toUTF8(), c.directory);
  }

  VEXOString directory("untouched");
  EXPECT_EQ(VEXOLibrary::GetDirInPath("absent", true, directory), VEXO_RESULT_FAILURE);
  EXPECT_EQ(directory, VEXOString("untouched"));
  EXPECT_EQ(VEXOEnvironment::RemoveVariable("PATH"), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(VEXOLibrary::GetDirInPath("demo", true, directory), VEXO_RESULT_FAILURE);
  EXPECT_EQ(directory, VEXOString("untouched"));
}

} // namespace
