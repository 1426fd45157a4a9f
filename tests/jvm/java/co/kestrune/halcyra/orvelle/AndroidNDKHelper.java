package co.kestrune.halcyra.orvelle;

import java.util.ArrayList;
import java.util.List;

/** The Java host class of the game's bridge, as the app declares it, recording what arrives. */
public final class AndroidNDKHelper {
    private static final List<String> received = new ArrayList<>();
    private static long count;
    private static boolean keeping = true;

    private AndroidNDKHelper() {}

    /** The game's messages arrive here, one text each. */
    public static void RecieveCppMessage(String text) {
        ++count;
        if (keeping) {
            received.add(text);
        }
    }

    /** The host's call into the game; the native library registers it when loaded. */
    public static native void CPPNativeCallHandler(String text);

    /** The texts kept since the last call, in order of arrival. */
    public static List<String> takeReceived() {
        List<String> taken = new ArrayList<>(received);
        received.clear();
        return taken;
    }

    /** How many texts have arrived in all. */
    public static long receivedCount() {
        return count;
    }

    /** Whether texts are kept, or only counted (for long runs). */
    public static void keep(boolean on) {
        keeping = on;
    }
}
