package co.kestrune.halcyra.orvelle.test;

/** Runs the game, linked into the native library, on the device harness; one run at a time. */
final class GameDriver {
    private GameDriver() {}

    static native void launch(String packageDir);
    static native void end();

    static native void advance(double seconds);
    static native boolean advanceUntilScene(String sceneClass, double within);
    static native boolean tap(String nodePath);
    static native String sceneClass();
    static native int intSetting(String key);
    static native boolean boolSetting(String key);

    /** The wire texts the harness recorded the game sending, as UTF-8 bytes. */
    static native byte[][] sentTexts();
    /** Sent texts the native side could not hand to Java. */
    static native int failedRelays();

    /** The game sends one message with one parameter given as raw bytes. */
    static native void gameSends(String name, String key, byte[] value);
    /** Raw text through the glue alone, repeated; how many calls reached Java. */
    static native int glueSends(byte[] text, int times);

    /** While on, the host's calls are kept as the bytes the game would have received. */
    static native void recordHostCalls(boolean on);
    static native byte[][] recordedHostCalls();
    /** Host calls dropped because they came from another thread than the engine's. */
    static native long strayHostCalls();
}
