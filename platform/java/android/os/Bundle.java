// A minimal stand-in of the platform's parameter map: texts, nested maps and text arrays.
package android.os;

import java.util.Map;
import java.util.Set;
import java.util.TreeMap;

public final class Bundle {
    private final Map<String, Object> values = new TreeMap<>();

    public Bundle() {}

    public void putString(String key, String value) {
        values.put(key, value);
    }

    public void putBundle(String key, Bundle value) {
        values.put(key, value);
    }

    public void putStringArray(String key, String[] value) {
        values.put(key, value);
    }

    /** The text at {@code key}, or null when the key holds nothing or something else. */
    public String getString(String key) {
        Object value = values.get(key);
        return value instanceof String ? (String) value : null;
    }

    public Bundle getBundle(String key) {
        Object value = values.get(key);
        return value instanceof Bundle ? (Bundle) value : null;
    }

    public String[] getStringArray(String key) {
        Object value = values.get(key);
        return value instanceof String[] ? (String[]) value : null;
    }

    public Set<String> keySet() {
        return values.keySet();
    }

    public int size() {
        return values.size();
    }

    /**
     * Keys in sorted order with their values: {@code Bundle{a="x", b=Bundle{}, c=["1", ""]}}.
     */
    @Override
    public String toString() {
        StringBuilder text = new StringBuilder("Bundle{");
        String separator = "";
        for (Map.Entry<String, Object> entry : values.entrySet()) {
            text.append(separator).append(entry.getKey()).append('=');
            text.append(com.vexa.standin.Recorder.format(entry.getValue()));
            separator = ", ";
        }
        return text.append('}').toString();
    }
}
