// The calls that reached the platform stand-in, in order, for tests to read and clear.
package com.vexa.standin;

import java.util.ArrayList;
import java.util.List;

public final class Recorder {
    private static final List<String> calls = new ArrayList<>();
    private static String nextFailure;

    private Recorder() {}

    /**
     * Records one call as {@code com/vexa/rate/RateManager.rate()}, its arguments in the form of
     * {@link #format}. Throws when a failure was armed with {@link #failNextCall}.
     */
    public static synchronized void record(String classPath, String method, Object... arguments) {
        StringBuilder text = new StringBuilder(classPath).append('.').append(method).append('(');
        for (int i = 0; i < arguments.length; ++i) {
            text.append(i == 0 ? "" : ", ").append(format(arguments[i]));
        }
        calls.add(text.append(')').toString());
        if (nextFailure != null) {
            String message = nextFailure;
            nextFailure = null;
            throw new IllegalStateException(message);
        }
    }

    public static synchronized String[] calls() {
        return calls.toArray(new String[0]);
    }

    /** Forgets the recorded calls and an armed failure. */
    public static synchronized void clear() {
        calls.clear();
        nextFailure = null;
    }

    /** The next recorded call throws an IllegalStateException with {@code message}. */
    public static synchronized void failNextCall(String message) {
        nextFailure = message;
    }

    /** Texts in double quotes, text arrays as {@code ["a", "b"]}, everything else as Java writes it. */
    public static String format(Object value) {
        if (value instanceof String) {
            return '"' + ((String) value).replace("\\", "\\\\").replace("\"", "\\\"") + '"';
        }
        if (value instanceof Object[]) {
            StringBuilder text = new StringBuilder("[");
            Object[] elements = (Object[]) value;
            for (int i = 0; i < elements.length; ++i) {
                text.append(i == 0 ? "" : ", ").append(format(elements[i]));
            }
            return text.append(']').toString();
        }
        return String.valueOf(value);
    }
}
