// The JNI glue of the host bridge. Built only for Android.
//
// The Java VM and the host class live as long as the loaded library, so they are kept here
// for the library's life; the bridge they deliver to is connected per engine instance.

#include <jni.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>

#include "engine/bridge/AndroidHost.hpp"
#include "engine/bridge/HostBridge.hpp"

namespace engine::android {

namespace {

constexpr const char* kStringToVoid = "(Ljava/lang/String;)V";
constexpr char16_t kReplacement = 0xFFFD;

struct Glue {
    JavaVM* vm = nullptr;
    jclass hostClass = nullptr;  // a global reference
    jmethodID toHost = nullptr;
    HostBridge* bridge = nullptr;
    // The thread the bridge was connected on: the engine's, the only one allowed to call in.
    std::thread::id engineThread;
    std::atomic<std::uint64_t> strayCalls{0};
};

Glue& glue() {
    static Glue state;
    return state;
}

// Decodes one UTF-8 sequence at `at`. A malformed or cut sequence becomes one replacement
// character for its longest valid beginning (at least one byte), as Unicode recommends; the
// ranges of the second byte rule out overlong forms, surrogates and code points past U+10FFFF.
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) {
        return lead;
    }
    int extra = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return kReplacement;
    }
    char32_t code = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i, low = 0x80, high = 0xBF) {
        if (at >= text.size()) {
            return kReplacement;
        }
        const auto next = static_cast<unsigned char>(text[at]);
        if (next < low || next > high) {
            return kReplacement;
        }
        code = (code << 6) | (next & 0x3F);
        ++at;
    }
    return code;
}

std::u16string utf16FromUtf8(std::string_view text) {
    std::u16string wide;
    wide.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char32_t code = nextCodePoint(text, at);
        if (code < 0x10000) {
            wide.push_back(static_cast<char16_t>(code));
        } else {
            wide.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            wide.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        }
    }
    return wide;
}

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// Java strings are UTF-16; a lone surrogate becomes a replacement character.
std::string utf8FromUtf16(const std::u16string& wide) {
    std::string text;
    text.reserve(wide.size());
    for (std::size_t at = 0; at < wide.size(); ++at) {
        char32_t code = wide[at];
        const bool high = code >= 0xD800 && code <= 0xDBFF;
        const bool lowNext =
            at + 1 < wide.size() && wide[at + 1] >= 0xDC00 && wide[at + 1] <= 0xDFFF;
        if (high && lowNext) {
            code = 0x10000 + ((code - 0xD800) << 10) + (wide[++at] - 0xDC00);
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = kReplacement;
        }
        appendUtf8(text, code);
    }
    return text;
}

// The environment of the calling thread. The bridge runs on the game's main thread, which
// the host created in Java, so it is attached already; any other thread gets none.
JNIEnv* currentEnv() {
    void* env = nullptr;
    JavaVM* vm = glue().vm;
    if (!vm || vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) {
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

bool clearPendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

// The host's call into the game; registered as the host class's native method, static or
// not (the second argument is then the class or the instance, and unused).
void JNICALL receiveFromHost(JNIEnv* env, jobject /*classOrInstance*/, jstring text) {
    if (!text || !glue().bridge) {
        return;
    }
    if (std::this_thread::get_id() != glue().engineThread) {
        // The engine is not thread-safe: a call from another thread is dropped untouched,
        // and said on the error output, which any thread may write to.
        glue().strayCalls.fetch_add(1, std::memory_order_relaxed);
        std::fputs(
            "error: a host call arrived on a thread other than the engine's and was dropped; "
            "the host must hand its calls to the engine's thread\n",
            stderr);
        return;
    }
    const jsize length = env->GetStringLength(text);
    std::u16string wide(static_cast<std::size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(wide.data()));
    if (clearPendingException(env)) {
        return;
    }
    glue().bridge->receiveFromHost(utf8FromUtf16(wide));
}

bool bindHostClass(JNIEnv* env, const HostClass& names) {
    if (!names.className || !names.toHostMethod || !names.fromHostMethod) {
        return false;
    }
    jclass local = env->FindClass(names.className);
    if (!local) {
        clearPendingException(env);
        return false;
    }
    glue().hostClass = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    glue().toHost = env->GetStaticMethodID(glue().hostClass, names.toHostMethod, kStringToVoid);
    if (!glue().toHost) {
        clearPendingException(env);
        return false;
    }
    const JNINativeMethod entry{const_cast<char*>(names.fromHostMethod),
                                const_cast<char*>(kStringToVoid),
                                reinterpret_cast<void*>(&receiveFromHost)};
    if (env->RegisterNatives(glue().hostClass, &entry, 1) != JNI_OK) {
        clearPendingException(env);
        return false;
    }
    return true;
}

}  // namespace

void connectBridge(HostBridge* bridge) {
    glue().bridge = bridge;
    glue().engineThread = std::this_thread::get_id();
}

std::uint64_t strayHostCalls() {
    return glue().strayCalls.load(std::memory_order_relaxed);
}

bool sendToHost(std::string_view text) {
    JNIEnv* env = currentEnv();
    if (!env || !glue().hostClass || !glue().toHost) {
        return false;
    }
    const std::u16string wide = utf16FromUtf8(text);
    jstring javaText = env->NewString(reinterpret_cast<const jchar*>(wide.data()),
                                      static_cast<jsize>(wide.size()));
    if (!javaText) {
        clearPendingException(env);
        return false;
    }
    env->CallStaticVoidMethod(glue().hostClass, glue().toHost, javaText);
    const bool threw = clearPendingException(env);
    env->DeleteLocalRef(javaText);
    return !threw;
}

}  // namespace engine::android

// Called by the VM when the host loads the library: binds the class the game names.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    using namespace engine::android;
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) {
        return JNI_ERR;
    }
    glue().vm = vm;
    if (!bindHostClass(static_cast<JNIEnv*>(env), hostClass())) {
        return JNI_ERR;
    }
    return JNI_VERSION_1_6;
}
