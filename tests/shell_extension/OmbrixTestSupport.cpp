/*
 * Test support for the shell-extension DLL: a global GoogleTest environment initialises COM on the
 * main thread, loads the DLL named by OmbrixDllPath and registers it before any test runs, then
 * unregisters it, deletes the settings tree under HKEY_CURRENT_USER and uninitialises COM after
 * the last test. Ombrix() gives tests the module that environment loaded, and LoadOmbrix keeps a
 * module only when all four of its COM exports resolve. The registry helpers read REG_SZ values,
 * list value and subkey names in sorted order, and write or delete the AppPathPro value under
 * kSettingsKey.
 */
#include "OmbrixTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace ombrixtest {
namespace {

// Turns the build's forward-slash paths into Windows paths.
std::string WindowsPath(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

template <class Function>
void Resolve(HMODULE module, const char* name, Function& function) {
    // GetProcAddress returns a FARPROC, so it is cast through void* to the member's own pointer
    // type; a missing export leaves it null.
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// Loads the DLL, registers it and sets up COM for all tests; undoes it all at the end.
class OmbrixEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // The SetUp order matters: COM is initialised first, and the server is only registered
        // once the DLL has loaded with every export.
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        module_ = LoadOmbrix(OmbrixDllPath());
        ASSERT_NE(module_.module, nullptr) << "cannot load " << OmbrixDllPath();
        std::printf("Ombrix.dll under test: %s\n", OmbrixDllPath().c_str());
        ASSERT_EQ(module_.registerServer(), S_OK);
    }
    void TearDown() override {
        if (module_.module != nullptr) {
            EXPECT_EQ(module_.unregisterServer(), S_OK);
        }
        // The settings tree is deleted even when the DLL never loaded, clearing any values the
        // tests wrote.
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Norvane");
        CoUninitialize();
    }
    const OmbrixModule& module() const { return module_; }

private:
    OmbrixModule module_;
};

// Registered during static initialisation, so GoogleTest runs its SetUp before any test;
// GoogleTest owns the object.
OmbrixEnvironment* const g_environment =
    static_cast<OmbrixEnvironment*>(testing::AddGlobalTestEnvironment(new OmbrixEnvironment));

}  // namespace

// OMBRIX_DLL_UNDER_TEST names an installed DLL to test instead of the build's.
std::string OmbrixDllPath() {
    if (const char* installed = std::getenv("OMBRIX_DLL_UNDER_TEST")) return installed;
    // Without the override, the build-time DLL path is used, with its separators converted.
    return WindowsPath(OMBRIX_DLL_PATH);
}
std::string StubExePath() { return WindowsPath(OMBRIX_STUB_PATH); }

OmbrixModule LoadOmbrix(const std::string& path) {
    OmbrixModule loaded;
    HMODULE module = LoadLibraryA(path.c_str());
    if (module == nullptr) {
        return loaded;
    }
    Resolve(module, "DllCanUnloadNow", loaded.canUnloadNow);
    Resolve(module, "DllGetClassObject", loaded.getClassObject);
    Resolve(module, "DllRegisterServer", loaded.registerServer);
    Resolve(module, "DllUnregisterServer", loaded.unregisterServer);
    // If any export is missing, the library is freed and the result comes back with a null module,
    // which SetUp's check then reports.
    if (loaded.canUnloadNow && loaded.getClassObject && loaded.registerServer && loaded.unregisterServer) {
        loaded.module = module;
    } else {
        FreeLibrary(module);
    }
    return loaded;
}

const OmbrixModule& Ombrix() { return g_environment->module(); }

std::string LoadedOmbrixPath() {
    char path[MAX_PATH] = {};
    // The returned length excludes the terminator; on failure it is 0, which gives an empty
    // string.
    const DWORD length = GetModuleFileNameA(Ombrix().module, path, sizeof path);
    return std::string(path, length);
}

std::optional<std::string> ReadString(HKEY root, const std::string& key, const char* valueName) {
    RegKey opened;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_QUERY_VALUE, opened.out()) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    DWORD type = 0;
    DWORD size = 0;
    // The first query asks only for the type and size; a value of any type other than REG_SZ
    // counts as absent.
    if (RegQueryValueExA(opened.get(), valueName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_SZ) {
        return std::nullopt;
    }
    std::string data(size, '\0');
    if (RegQueryValueExA(opened.get(), valueName, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    // The value is trimmed to the size the second query reported, then trailing NULs are stripped,
    // because a stored value may or may not include its terminator (see SetAppPathPro).
    data.resize(std::min<std::size_t>(size, data.size()));
    while (!data.empty() && data.back() == '\0') data.pop_back();
    return data;
}

bool KeyExists(HKEY root, const std::string& key) {
    RegKey opened;
    return RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, opened.out()) == ERROR_SUCCESS;
}

std::vector<std::string> ValueNames(HKEY root, const std::string& key) {
    std::vector<std::string> names;
    RegKey opened;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, opened.out()) != ERROR_SUCCESS) {
        return names;
    }
    for (DWORD i = 0;; ++i) {
        char name[16384];
        // The length is reset on each pass, because RegEnumValueA overwrites it with the name's
        // length; a failure, including the end of the values, stops the loop.
        DWORD length = sizeof name;
        if (RegEnumValueA(opened.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
            break;
        }
        names.emplace_back(name, length);
    }
    return Sorted(std::move(names));
}

std::vector<std::string> SubkeyNames(HKEY root, const std::string& key) {
    std::vector<std::string> names;
    RegKey opened;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, opened.out()) != ERROR_SUCCESS) {
        return names;
    }
    for (DWORD i = 0;; ++i) {
        char name[256];
        // The 256-byte buffer fits the registry's longest key name of 255 characters plus its
        // terminator.
        DWORD length = sizeof name;
        if (RegEnumKeyExA(opened.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
            break;
        }
        names.emplace_back(name, length);
    }
    return Sorted(std::move(names));
}

void SetAppPathPro(const std::string& folder, DWORD type, bool withTerminator) {
    RegKey key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.out(),
                              nullptr),
              ERROR_SUCCESS);
    // Stores the given type, with the size counting the terminator only when asked, so tests can
    // write values with or without one.
    ASSERT_EQ(RegSetValueExA(key.get(), "AppPathPro", 0, type, reinterpret_cast<const BYTE*>(folder.c_str()),
                             static_cast<DWORD>(folder.size() + (withTerminator ? 1 : 0))),
              ERROR_SUCCESS);
}

void DeleteAppPathPro() {
    RegKey key;
    // When the settings key is missing there is nothing to delete, so the call does nothing.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_SET_VALUE, key.out()) == ERROR_SUCCESS) {
        RegDeleteValueA(key.get(), "AppPathPro");
    }
}

}  // namespace ombrixtest
