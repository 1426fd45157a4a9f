package co.kestrune.halcyra.orvelle.test;

import co.kestrune.halcyra.orvelle.AndroidNDKHelper;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * The host bridge against a real Java VM: the game, loaded with System.loadLibrary, talks to
 * the Java host class through the JNI glue while the test drives it from launch to an activity.
 * Run with -Xcheck:jni; the package folder is the only argument.
 */
public final class BridgeTest {
    private static final String EMOJI = "\uD83D\uDE00";
    private static String packageDir;
    private static int passed;
    private static int failed;

    public static void main(String[] args) throws Exception {
        packageDir = args[0];
        System.loadLibrary("orvellejni");
        run("the host answers from Java, from launch to an activity", BridgeTest::launchToActivity);
        run("text keeps its characters both ways", BridgeTest::textThroughTheBoundary);
        run("100000 messages each way hold no references", BridgeTest::referenceDiscipline);
        run("a call from another thread is dropped and reported", BridgeTest::strayThread);
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }

    interface Case {
        void run() throws Exception;
    }

    private static void run(String name, Case test) {
        try {
            AndroidNDKHelper.keep(true);
            AndroidNDKHelper.takeReceived();
            GameDriver.launch(packageDir);
            test.run();
            ++passed;
            System.out.println("passed: " + name);
        } catch (AssertionError | Exception e) {
            ++failed;
            System.out.println("FAILED: " + name + ": " + e.getMessage());
        } finally {
            GameDriver.end();
        }
    }

    private static void check(boolean holds, String what) {
        if (!holds) {
            throw new AssertionError(what);
        }
    }

    private static String message(String name, String bundleid) {
        return "{\"calling_method_name\":\"" + name + "\",\"calling_method_params\":{\"bundleid\":\""
                + bundleid + "\"}}";
    }

    private static boolean named(String text, String name) {
        return text.startsWith("{\"calling_method_name\":\"" + name + "\"");
    }

    private static void launchToActivity() {
        List<String> received = new ArrayList<>();
        GameDriver.advance(0.1);
        received.addAll(AndroidNDKHelper.takeReceived());
        check(received.stream().anyMatch(t -> named(t, "loadAdMobBanner")), "banner requested: " + received);
        AndroidNDKHelper.CPPNativeCallHandler(message("returnFromBanner", "100"));
        check(GameDriver.intSetting("adData") == 100 && GameDriver.boolSetting("scaleY"), "banner height stored");

        check(GameDriver.advanceUntilScene("MainMenu", 15), "main menu reached");
        GameDriver.advance(4);
        GameDriver.tap("playBtn");
        check(GameDriver.advanceUntilScene("GamePlaySceneSelection", 2), "hub reached");
        GameDriver.advance(4);
        GameDriver.tap("royalWedding");
        GameDriver.advance(0.1);
        received.addAll(AndroidNDKHelper.takeReceived());
        check(named(received.get(received.size() - 1), "callUnityAd10"), "video asked for: " + received);
        AndroidNDKHelper.CPPNativeCallHandler(message("returnFromUnity", "10"));
        AndroidNDKHelper.CPPNativeCallHandler("{\"calling_method_name\": [");
        AndroidNDKHelper.CPPNativeCallHandler("not json at all");
        check(GameDriver.boolSetting("video10Viewed"), "unlock stored");
        GameDriver.advance(0.4);
        check(GameDriver.sceneClass().equals("GamePlaySceneSelection"), "the hub survives malformed text");
        GameDriver.tap("brideDressUp");
        check(GameDriver.advanceUntilScene("GamePlaySceneDressUp", 2), "activity reached");
        GameDriver.advance(1);
        received.addAll(AndroidNDKHelper.takeReceived());

        byte[][] recorded = GameDriver.sentTexts();
        check(GameDriver.failedRelays() == 0, "every text reached Java");
        check(recorded.length == received.size(),
                "Java got " + received.size() + " texts, the harness recorded " + recorded.length);
        for (int i = 0; i < recorded.length; ++i) {
            check(Arrays.equals(recorded[i], received.get(i).getBytes(StandardCharsets.UTF_8)),
                    "text " + i + " differs: " + received.get(i));
        }
    }

    /** The value of one string member of a JSON text, with its \\u escapes decoded. */
    private static String member(String json, String key) {
        int at = json.indexOf("\"" + key + "\":\"");
        check(at >= 0, key + " in " + json);
        StringBuilder value = new StringBuilder();
        for (at += key.length() + 4; json.charAt(at) != '"'; ++at) {
            char c = json.charAt(at);
            if (c == '\\' && json.charAt(at + 1) == 'u') {
                value.append((char) Integer.parseInt(json.substring(at + 2, at + 6), 16));
                at += 5;
            } else if (c == '\\') {
                value.append(json.charAt(++at));
            } else {
                value.append(c);
            }
        }
        return value.toString();
    }

    private static String onlyReceived() {
        List<String> texts = AndroidNDKHelper.takeReceived();
        check(texts.size() == 1, "one text, got " + texts);
        return texts.get(0);
    }

    private static void textThroughTheBoundary() {
        GameDriver.advance(0.1);
        AndroidNDKHelper.takeReceived();
        String caption = "\u00e9t\u00e9 " + EMOJI;
        GameDriver.gameSends("savePhoto", "caption", caption.getBytes(StandardCharsets.UTF_8));
        check(member(onlyReceived(), "caption").equals(caption), "non-BMP parameter arrives whole");
        GameDriver.gameSends("savePhoto", "caption", new byte[] {'a', (byte) 0xff, 'b'});
        check(member(onlyReceived(), "caption").equals("a\uFFFDb"), "a bad byte becomes U+FFFD");

        String raw = "h\u00e9llo " + EMOJI;
        check(GameDriver.glueSends(raw.getBytes(StandardCharsets.UTF_8), 1) == 1, "raw text sent");
        check(onlyReceived().equals(raw), "UTF-8 becomes the same Java characters");
        byte[][] malformed = {
            {'a', (byte) 0xc3, '(', (byte) 0xf0, (byte) 0x9f}, // a bad second byte; a cut sequence
            {(byte) 0xc0, (byte) 0xaf, (byte) 0xed, (byte) 0xa0, (byte) 0x80}, // overlong; a surrogate
            {(byte) 0xf4, (byte) 0x90, (byte) 0x80, (byte) 0x80, (byte) 0xff}, // past U+10FFFF
        };
        String[] expected = {"a\uFFFD(\uFFFD", "\uFFFD".repeat(5), "\uFFFD".repeat(5)};
        for (int i = 0; i < malformed.length; ++i) {
            check(GameDriver.glueSends(malformed[i], 1) == 1, "sent");
            String got = onlyReceived();
            check(got.equals(expected[i]), "malformed text " + i + " arrived as " + got);
        }

        GameDriver.recordHostCalls(true);
        AndroidNDKHelper.CPPNativeCallHandler(raw);
        AndroidNDKHelper.CPPNativeCallHandler("\uD800x\uDC00");
        byte[][] got = GameDriver.recordedHostCalls();
        GameDriver.recordHostCalls(false);
        check(got.length == 2, "two host calls recorded");
        check(Arrays.equals(got[0], raw.getBytes(StandardCharsets.UTF_8)), "Java text arrives as UTF-8");
        byte[] replaced = {(byte) 0xef, (byte) 0xbf, (byte) 0xbd, 'x', (byte) 0xef, (byte) 0xbf, (byte) 0xbd};
        check(Arrays.equals(got[1], replaced), "lone surrogates arrive as U+FFFD");
    }

    /** The JVM's count of JNI global references, from its own thread dump (jcmd beside java). */
    private static long jniGlobalRefs() throws Exception {
        String jcmd = System.getProperty("java.home") + "/bin/jcmd";
        Process dump = new ProcessBuilder(jcmd, Long.toString(ProcessHandle.current().pid()), "Thread.print")
                .redirectErrorStream(true).start();
        String output = new String(dump.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        check(dump.waitFor() == 0, "jcmd failed: " + output);
        java.util.regex.Matcher count = java.util.regex.Pattern.compile("JNI global refs: (\\d+)").matcher(output);
        check(count.find(), "no reference count in: " + output);
        return Long.parseLong(count.group(1));
    }

    private static long usedHeapAfterCollection() {
        Runtime runtime = Runtime.getRuntime();
        for (int i = 0; i < 3; ++i) {
            System.gc();
        }
        return runtime.totalMemory() - runtime.freeMemory();
    }

    private static void referenceDiscipline() throws Exception {
        final int times = 100_000;
        GameDriver.advance(0.1);
        AndroidNDKHelper.keep(false);
        byte[] text = ("{\"calling_method_name\":\"savePhoto\",\"calling_method_params\":{\"caption\":\""
                + "x".repeat(200) + "\"}}").getBytes(StandardCharsets.UTF_8);
        GameDriver.glueSends(text, 1000);
        for (int i = 0; i < 1000; ++i) {
            AndroidNDKHelper.CPPNativeCallHandler(message("returnFromUnity", "5"));
        }
        long heapBefore = usedHeapAfterCollection();
        long globalsBefore = jniGlobalRefs();
        long countBefore = AndroidNDKHelper.receivedCount();

        check(GameDriver.glueSends(text, times) == times, "every game text delivered");
        check(AndroidNDKHelper.receivedCount() - countBefore == times, "every game text received");
        for (int i = 0; i < times; ++i) {
            AndroidNDKHelper.CPPNativeCallHandler(message("returnFromUnity", i == times - 1 ? "5" : "0"));
        }
        check(!GameDriver.boolSetting("unityAdLoaded"), "the last host call (5) was handled");
        long globals = jniGlobalRefs();
        check(globals == globalsBefore, "JNI global references went from " + globalsBefore + " to " + globals);
        long growth = usedHeapAfterCollection() - heapBefore;
        // 200,000 texts held by leaked references would keep some 50 MB alive.
        check(growth < 4 * 1024 * 1024, "heap grew by " + growth + " bytes");
    }

    private static void strayThread() throws Exception {
        GameDriver.advance(0.1);
        long before = GameDriver.strayHostCalls();
        Thread other = new Thread(() -> AndroidNDKHelper.CPPNativeCallHandler(message("returnFromUnity", "10")));
        other.start();
        other.join();
        check(GameDriver.strayHostCalls() == before + 1, "the stray call is counted");
        GameDriver.advance(0.1);
        check(!GameDriver.boolSetting("video10Viewed"), "the stray call changed nothing");
        AndroidNDKHelper.CPPNativeCallHandler(message("returnFromUnity", "10"));
        check(GameDriver.boolSetting("video10Viewed"), "the same call on the engine's thread is delivered");
    }
}
