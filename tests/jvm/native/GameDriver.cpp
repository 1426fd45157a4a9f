// The native half of the JVM test's driver: the game runs on the device harness inside the
// JVM, and its host bridge goes through the real JNI glue to the Java host class, as on a
// phone. The Java driver calls these functions on one thread, which is the engine's.
#include <jni.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/StartHook.hpp"
#include "engine/bridge/AndroidHost.hpp"
#include "engine/bridge/HostBridge.hpp"
#include "engine/core/Engine.hpp"
#include "engine/store/Settings.hpp"
#include "host/Device.hpp"
#include "services/HostMessages.hpp"

namespace {

// One game run at a time, from launch() to end().
struct Run {
    std::unique_ptr<host::Device> device;
    // Texts the relay could not hand to Java (the glue not loaded, or Java threw).
    int failedRelays = 0;
    // While recording, the host's calls reach this bridge instead of the game's.
    std::unique_ptr<engine::HostBridge> recorder;
    std::vector<std::string> recorded;
};

Run& run() {
    static Run state;
    return state;
}

std::string utf8(JNIEnv* env, jstring text) {
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string copy = chars ? chars : "";
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

std::string bytes(JNIEnv* env, jbyteArray array) {
    std::string copy(static_cast<std::size_t>(env->GetArrayLength(array)), '\0');
    env->GetByteArrayRegion(array, 0, static_cast<jsize>(copy.size()),
                            reinterpret_cast<jbyte*>(copy.data()));
    return copy;
}

jobjectArray byteArrays(JNIEnv* env, const std::vector<std::string>& texts) {
    jclass byteArrayClass = env->FindClass("[B");
    jobjectArray all =
        env->NewObjectArray(static_cast<jsize>(texts.size()), byteArrayClass, nullptr);
    env->DeleteLocalRef(byteArrayClass);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        jbyteArray one = env->NewByteArray(static_cast<jsize>(texts[i].size()));
        env->SetByteArrayRegion(one, 0, static_cast<jsize>(texts[i].size()),
                                reinterpret_cast<const jbyte*>(texts[i].data()));
        env->SetObjectArrayElement(all, static_cast<jsize>(i), one);
        env->DeleteLocalRef(one);
    }
    return all;
}

host::Device& device() {
    return *run().device;
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_co_kestrune_halcyra_orvelle_test_GameDriver_launch(JNIEnv* env, jclass,
                                                                               jstring package) {
    Run& current = run();
    engine::android::connectBridge(nullptr);
    current = Run{};
    current.device =
        std::make_unique<host::Device>(host::DeviceDesc{.startHook = &createGameApplication,
                                                        .package = utf8(env, package),
                                                        .writableFolder = {},
                                                        .screen = {1920, 1080},
                                                        .strict = true});
    // The Java host answers, not the stand-in.
    current.device->host().answerOff("loadAdMobBanner");
    current.device->host().answerOff("callUnityAd10");
    current.device->host().relayTo([](std::string_view text) {
        if (!engine::android::sendToHost(text)) {
            ++run().failedRelays;
        }
    });
    current.device->launch();
    engine::android::connectBridge(&current.device->engine().bridge());
}

JNIEXPORT void JNICALL Java_co_kestrune_halcyra_orvelle_test_GameDriver_end(JNIEnv*, jclass) {
    engine::android::connectBridge(nullptr);
    run() = Run{};
}

JNIEXPORT void JNICALL Java_co_kestrune_halcyra_orvelle_test_GameDriver_advance(JNIEnv*, jclass,
                                                                                jdouble seconds) {
    device().advance(seconds);
}

JNIEXPORT jboolean JNICALL Java_co_kestrune_halcyra_orvelle_test_GameDriver_advanceUntilScene(
    JNIEnv* env, jclass, jstring sceneClass, jdouble within) {
    const std::string wanted = utf8(env, sceneClass);
    return device().advanceUntil([&] { return device().sceneClass() == wanted; }, within);
}

JNIEXPORT jboolean JNICALL Java_co_kestrune_halcyra_orvelle_test_GameDriver_tap(JNIEnv* env, jclass,
                                                                                jstring path) {
    return device().tap(utf8(env, path));
}

JNIEXPORT jstring JNICALL Java_co_kestrune_halcyra_orvelle_test_GameDriver_sceneClass(JNIEnv* env,
                                                                                      jclass) {
    return env->NewStringUTF(device().sceneClass().c_str());
}

JNIEXPORT jint JNICALL Java_co_kestrune_halcyra_orvelle_test_GameDriver_intSetting(JNIEnv* env,
                                                                                   jclass,
                                                                                   jstring key) {
    return device().engine().settings().getInt(utf8(env, key), -1);
}

JNIEXPORT jboolean JNICALL
Java_co_kestrune_halcyra_orvelle_test_GameDriver_boolSetting(JNIEnv* env, jclass, jstring key) {
    return device().engine().settings().getBool(utf8(env, key));
}

// The wire texts the harness recorded the game sending, in order.
JNIEXPORT jobjectArray JNICALL
Java_co_kestrune_halcyra_orvelle_test_GameDriver_sentTexts(JNIEnv* env, jclass) {
    std::vector<std::string> texts;
    for (const host::SentMessage& message : device().host().sent()) {
        texts.push_back(message.text);
    }
    return byteArrays(env, texts);
}

JNIEXPORT jint JNICALL Java_co_kestrune_halcyra_orvelle_test_GameDriver_failedRelays(JNIEnv*,
                                                                                     jclass) {
    return run().failedRelays;
}

// The game sends one message with one parameter whose value is given as raw bytes.
JNIEXPORT void JNICALL Java_co_kestrune_halcyra_orvelle_test_GameDriver_gameSends(
    JNIEnv* env, jclass, jstring name, jstring key, jbyteArray value) {
    hostmsg::send(device().engine(), utf8(env, name), {{utf8(env, key), bytes(env, value)}});
}

// Raw text through the glue alone, `times` times; how many reached Java.
JNIEXPORT jint JNICALL Java_co_kestrune_halcyra_orvelle_test_GameDriver_glueSends(JNIEnv* env,
                                                                                  jclass,
                                                                                  jbyteArray text,
                                                                                  jint times) {
    const std::string raw = bytes(env, text);
    jint delivered = 0;
    for (jint i = 0; i < times; ++i) {
        delivered += engine::android::sendToHost(raw) ? 1 : 0;
    }
    return delivered;
}

// While on, the host's calls are kept as the bytes the game would have received.
JNIEXPORT void JNICALL
Java_co_kestrune_halcyra_orvelle_test_GameDriver_recordHostCalls(JNIEnv*, jclass, jboolean on) {
    Run& current = run();
    if (!on) {
        engine::android::connectBridge(&device().engine().bridge());
        current.recorder.reset();
        return;
    }
    current.recorded.clear();
    current.recorder = std::make_unique<engine::HostBridge>(device().host());
    current.recorder->setReceiver([](std::string_view text) { run().recorded.emplace_back(text); });
    engine::android::connectBridge(current.recorder.get());
}

JNIEXPORT jobjectArray JNICALL
Java_co_kestrune_halcyra_orvelle_test_GameDriver_recordedHostCalls(JNIEnv* env, jclass) {
    return byteArrays(env, run().recorded);
}

JNIEXPORT jlong JNICALL Java_co_kestrune_halcyra_orvelle_test_GameDriver_strayHostCalls(JNIEnv*,
                                                                                        jclass) {
    return static_cast<jlong>(engine::android::strayHostCalls());
}

}  // extern "C"
